// The application frame: header, statistics, sidebar and page switching, in Chromium
// against the real dev host.
import assert from "node:assert/strict";
import { setTimeout as sleep } from "node:timers/promises";
import { test } from "node:test";
import { screenshot, withApp } from "./harness.mjs";
import { eventually, seed, texts, until } from "./contacts-seed.mjs";

let host;
let page;
let consoleMessages;

let browser;

withApp((app) => ({ host, page, consoleMessages, browser } = app));

const pills = () => texts(page.locator("header > div:last-child > span"));
const categoryRows = () => texts(page.locator("aside li"));
const progress = () => page.locator('[data-testid="email-progress"]');

/** Eight contacts with an address, one of them sent, and one sent without an address. */
const EIGHT = [
  {
    name: "North",
    category: "Peds",
    contacts: [
      { last_name: "A", email: "a@x", sent: true },
      { last_name: "B", email: "b@x" },
      { last_name: "C", email: "c@x" },
      { last_name: "NoMail", sent: true },
    ],
  },
  {
    name: "South",
    category: "",
    contacts: ["D", "E", "F", "G", "H"].map((last_name) => ({
      last_name,
      email: `${last_name}@x`,
    })),
  },
  { name: "East", category: "Peds" },
  { name: "West", category: "peds" },
  { name: "Zed", category: "Derm" },
];

test("an empty database shows zeros, no categories and no progress block", async () => {
  await page.goto(host.url);
  await page.getByText("No practices yet").waitFor();
  assert.deepEqual(await pills(), ["Practices: 0", "Contacts: 0", "Sent: 0 (0%)"]);
  assert.equal(await progress().count(), 0);
  assert.equal(await page.locator("header > div").first().textContent(), "QuorvelCRM");
  const contactsNav = page.locator("nav").getByRole("button", { name: "Contacts" });
  assert.equal(await contactsNav.getAttribute("aria-current"), "page");
  assert.equal(await page.getByRole("region", { name: "Welcome" }).count(), 1);
});

test("the header pills and sidebar show the statistics", async () => {
  await seed(host, EIGHT);
  await page.goto(host.url);
  // 1 of 8 is 12.5%, which rounds up to 13.
  await eventually(pills, ["Practices: 5", "Contacts: 9", "Sent: 1 (13%)"]);
  // Categories in the back end's order, the empty one first, each with its count.
  assert.deepEqual(await categoryRows(), [
    ": 1 practice",
    "Derm: 1 practice",
    "Peds: 2 practices",
    "peds: 1 practice",
  ]);
  assert.equal(await progress().textContent(), "Email progress13%1 of 8 emailed");
  assert.equal(
    await progress()
      .locator("div.bg-accent")
      .evaluate((bar) => bar.style.width),
    "13%",
  );
});

test("statistics follow every write and every page switch", async () => {
  await seed(host, EIGHT);
  await page.goto(host.url);
  await eventually(pills, ["Practices: 5", "Contacts: 9", "Sent: 1 (13%)"]);

  const row = page
    .getByRole("region", { name: "North" })
    .locator("tbody tr")
    .filter({ hasText: "B" });
  await row.getByRole("button", { name: "Mark sent" }).click();
  await page.locator("[role=status]").getByText("Marked as sent ✓").waitFor();
  await page.locator("h1 + p").getByText("2 sent").waitFor();
  await eventually(pills, ["Practices: 5", "Contacts: 9", "Sent: 2 (25%)"]);
  await eventually(() => progress().textContent(), "Email progress25%2 of 8 emailed");

  await page.locator("nav").getByRole("button", { name: "Templates" }).click();
  await eventually(pills, ["Practices: 5", "Contacts: 9", "Sent: 2 (25%)"]);
  assert.equal(await page.getByRole("heading", { name: "Contacts" }).count(), 0);
  // The notification raised on the contacts page outlives the switch.
  assert.equal(await page.locator("[role=status]").getByText("Marked as sent ✓").count(), 1);

  // Clicking the current page changes nothing and loads nothing.
  await host.invoke("delete_practice", {
    id: (await host.invoke("get_practices")).find((p) => p.name === "Zed").id,
  });
  await page.locator("nav").getByRole("button", { name: "Templates" }).click();
  await sleep(300);
  assert.deepEqual(await pills(), ["Practices: 5", "Contacts: 9", "Sent: 2 (25%)"]);

  // Coming back rebuilds the contacts page with its first state and reloads the figures.
  await page.locator("nav").getByRole("button", { name: "Contacts" }).click();
  await eventually(pills, ["Practices: 4", "Contacts: 9", "Sent: 2 (25%)"]);
  await page.getByRole("region", { name: "North" }).waitFor();
  assert.equal(
    await page.getByRole("button", { name: "Grouped" }).getAttribute("aria-pressed"),
    "true",
  );
});

test("the page carries the program's icon", async () => {
  await page.goto(host.url);
  const href = await page.locator('link[rel="icon"]').evaluate((link) => link.href);
  const response = await page.request.get(href);
  assert.equal(response.status(), 200);
  assert.equal(response.headers()["content-type"], "image/svg+xml");
  assert.match(await response.text(), /^<svg|<\?xml/);
});

test("a failed statistics load keeps zeros, logs, and the page still works", async () => {
  await seed(host, EIGHT);
  await page.route("**/invoke/get_stats", (route) =>
    route.fulfill({ status: 400, contentType: "application/json", body: '"stats broke"' }),
  );
  consoleMessages.length = 0;
  await page.goto(host.url);
  await page.getByRole("region", { name: "North" }).waitFor();
  await until(
    () =>
      consoleMessages.some(
        (m) => m.startsWith("Failed to load stats:") && m.includes("stats broke"),
      ),
    "the console line",
  );
  assert.deepEqual(await pills(), ["Practices: 0", "Contacts: 0", "Sent: 0 (0%)"]);
  assert.equal(await page.getByText("No practices yet").count(), 1);
  assert.equal(await page.locator("[role=status] > div").count(), 0);
  await page.unroute("**/invoke/get_stats");
});

/** Where the frame's controls lie against the window, and the height of each figure. */
const frameFit = (on) =>
  on.evaluate(() => {
    const header = document.querySelector("header");
    const offScreen = [...document.querySelectorAll("header button, main h1 ~ div button")]
      .filter((button) => {
        const at = button.getBoundingClientRect();
        return at.right > window.innerWidth + 0.5 || at.bottom > window.innerHeight + 0.5;
      })
      .map((button) => button.title || button.textContent);
    const tallFigures = [...header.querySelectorAll("div:last-child > span")]
      .filter((pill) => pill.getBoundingClientRect().height > 32)
      .map((pill) => pill.textContent);
    return { offScreen, tallFigures, headerScrolls: header.scrollWidth > header.clientWidth + 1 };
  });

test("at 900×600, 1280×800 and 150% zoom the header's figures keep to one line and every frame button and Add Contact stay on screen", async () => {
  await seed(host, EIGHT);
  const sizes = [
    ["900x600", { width: 900, height: 600 }, 1],
    ["1280x800", { width: 1280, height: 800 }, 1],
    ["900x600-zoom150", { width: 600, height: 400 }, 1.5],
    ["1280x800-zoom150", { width: 853, height: 533 }, 1.5],
  ];
  for (const [name, viewport, deviceScaleFactor] of sizes) {
    const sized = await browser.newPage({ viewport, deviceScaleFactor, locale: "en-US" });
    try {
      await sized.goto(host.url);
      await sized.getByRole("region", { name: "North" }).waitFor();
      await eventually(
        () => texts(sized.locator("header > div:last-child > span")),
        ["Practices: 5", "Contacts: 9", "Sent: 1 (13%)"],
      );
      await screenshot(sized, `frame-${name}`);
      assert.deepEqual(
        await frameFit(sized),
        { offScreen: [], tallFigures: [], headerScrolls: false },
        name,
      );
      // Folded or not, each figure and page button is named in full.
      await sized.getByRole("button", { name: "Templates", exact: true }).waitFor();
      assert.equal(await sized.getByTitle("Practices").count(), 1);
    } finally {
      await sized.close();
    }
  }
});

test("the sidebar hides and shows from the header, and stays as it was left", async () => {
  await seed(host, EIGHT);
  await page.goto(host.url);
  const toggle = (name) => page.getByRole("button", { name, exact: true });
  await page.locator("aside li").first().waitFor();
  assert.equal(await toggle("Hide sidebar").getAttribute("aria-expanded"), "true");
  await toggle("Hide sidebar").click();
  await page.locator("aside").waitFor({ state: "detached" });
  assert.equal(await toggle("Show sidebar").getAttribute("aria-expanded"), "false");

  await page.reload();
  await page.getByRole("region", { name: "North" }).waitFor();
  assert.equal(await page.locator("aside").count(), 0, "still hidden after a reload");
  await toggle("Show sidebar").click();
  await page.locator("aside li").first().waitFor();
  await page.reload();
  await page.locator("aside li").first().waitFor();
  assert.equal(await toggle("Hide sidebar").count(), 1);
});
