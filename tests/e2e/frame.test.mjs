// The application frame: header, statistics, sidebar and page switching, in Chromium
// against the real dev host.
import assert from "node:assert/strict";
import { setTimeout as sleep } from "node:timers/promises";
import { test } from "node:test";
import { withApp } from "./harness.mjs";
import { eventually, seed, texts, until } from "./contacts-seed.mjs";

let host;
let page;
let consoleMessages;

withApp((app) => ({ host, page, consoleMessages } = app));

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
