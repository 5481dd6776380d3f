// After every kind of write the contacts page reads back only what the write touched, and
// shows exactly what a page that loads every list afresh shows.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchBrowser, startDevHost } from "./harness.mjs";
import { eventually, seed } from "./contacts-seed.mjs";

// Equal practice names, equal contact names and letter case: the orders a record put back in
// its place has to find.
const CLINICS = [
  {
    name: "Twin",
    category: "Derm",
    city: "Austin",
    contacts: [
      { first_name: "Ann", last_name: "Smith", email: "a1@twin.test", sent: true },
      { first_name: "Ann", last_name: "Smith", email: "a2@twin.test" },
      { first_name: "bo", last_name: "lee", email: "" },
    ],
  },
  {
    name: "Twin",
    category: "Ortho",
    contacts: [{ first_name: "Cy", last_name: "Moss", email: "cy@twin2.test" }],
  },
  {
    name: "Elm Care",
    category: "Derm",
    contacts: [
      { first_name: "Dee", last_name: "Ng", email: "dee@elm.test" },
      { first_name: "Eve", last_name: "Ames", email: "eve@elm.test", sent: true },
    ],
  },
  { name: "Gamma Ortho", category: "Ortho" },
];

// Tall enough that every row of both views is drawn.
const VIEWPORT = { width: 1200, height: 1600 };

let host;
let browser;
let page;
// Which calls the page made since the last write, by name.
let calls = [];

before(async () => {
  host = await startDevHost();
  browser = await launchBrowser();
  page = await browser.newPage({ viewport: VIEWPORT, locale: "en-US" });
  page.on("request", (request) => {
    const call = /\/invoke\/([^/?]+)$/.exec(request.url());
    if (call) calls.push(call[1]);
  });
});

after(async () => {
  await browser?.close();
  await host?.stop();
});

const dialog = () => page.getByRole("dialog");
const card = (name) => page.locator("section", { hasText: name }).first();
const row = (name) => page.locator("tbody tr", { hasText: name }).first();
const lastToast = async () =>
  (await page.locator("[role=status] > div").allTextContents()).at(-1) ?? "";

/** What a page shows of its data: the headline, the frame's figures, every practice card of
 *  the grouped view and every row of the flat view with its footer. */
async function shown(on) {
  const view = (name) => on.getByRole("button", { name, exact: true }).click();
  await view("Grouped");
  const grouped = await on
    .locator("section")
    .evaluateAll((cards) => cards.map((card) => card.innerText));
  await view("Flat");
  await on.locator("table[aria-rowcount]").waitFor();
  const flat = await on
    .locator("table[aria-rowcount] tbody tr")
    .evaluateAll((rows) => rows.map((row) => row.innerText));
  const footer = await on.locator("table[aria-rowcount] + div").innerText();
  await view("Grouped");
  return {
    headline: await on.locator("h1 + p").innerText(),
    frame: await on.locator("header").innerText(),
    grouped,
    flat,
    footer,
  };
}

/** What a page that loads every list now shows. */
async function freshlyLoaded() {
  const fresh = await browser.newPage({ viewport: VIEWPORT, locale: "en-US" });
  try {
    await fresh.goto(host.url);
    await fresh.getByRole("heading", { name: "Contacts" }).waitFor();
    await fresh.locator("section").first().waitFor();
    return await shown(fresh);
  } finally {
    await fresh.close();
  }
}

// Reads that say nothing of the lists: the frame's figures (the statistics, the number due
// today, the visit coverage) follow every write, and the composer reads the user's details
// for the letter.
const OTHER_READS = new Set(["get_stats", "get_today", "get_coverage", "get_sender_profile"]);
// The call plan of every practice, which the cards' visit lines and the flat view's "Next
// visit" show: read again after a write that can move a due date, never after one that
// touches contacts alone.
const PLAN_READ = "get_call_plan";

/**
 * Runs a write through the page and waits for its notification (and `settle`, for what
 * must happen before the page can be looked at); then the page must come to show what a
 * fresh load shows, having read only `reads` after the write, and the call plan when
 * `plans` says so.
 */
async function afterWrite(
  what,
  notification,
  write,
  reads,
  { settle = async () => {}, plans = false } = {},
) {
  calls = [];
  await write();
  await eventually(lastToast, notification);
  await settle();
  const expected = await freshlyLoaded();
  await eventually(() => shown(page), expected);
  assert.deepEqual(
    calls.filter((name) => name.startsWith("get_") && !OTHER_READS.has(name) && name !== PLAN_READ),
    reads,
    `${what}: what the page read`,
  );
  assert.equal(calls.includes(PLAN_READ), plans, `${what}: whether the page read the call plan`);
}

function confirmNext() {
  page.once("dialog", (prompt) => prompt.accept());
}

const field = (name) =>
  dialog()
    .getByRole("textbox", { name, exact: true })
    .or(dialog().getByRole("combobox", { name, exact: true }));

async function fill(label, value) {
  await field(label).fill(value);
}

test("after every kind of write the page shows what a fresh load shows", async () => {
  await seed(host, CLINICS);
  // Every Derm practice is due a visit every two weeks: its card and rows say when.
  await host.invoke("set_category_interval", { category: "Derm", weeks: 2 });
  await page.goto(host.url);
  await page.locator("section").first().waitFor();
  assert.deepEqual(await shown(page), await freshlyLoaded(), "the first load");

  await afterWrite(
    "a row's mark",
    "✓Marked as sent ✓Undo",
    () =>
      row("a2@twin.test")
        .getByRole("button", { name: /^Mark sent/ })
        .click(),
    ["get_contact"],
  );
  await afterWrite(
    "a row's unmark",
    "✓Marked as unsentUndo",
    () =>
      row("a1@twin.test")
        .getByRole("button", { name: /^Mark unsent/ })
        .click(),
    ["get_contact"],
  );
  await afterWrite(
    "a practice's mark",
    "✓All contacts marked sent ✓Undo",
    () =>
      card("Elm Care")
        .getByRole("button", { name: /^Mark all sent/ })
        .click(),
    ["get_practice_with_contacts"],
  );

  // The composer's send marks the contact and dates its last e-mail.
  await afterWrite(
    "an e-mail sent",
    "✓Marked as sent ✓",
    async () => {
      await row("cy@twin2.test").getByRole("button", { name: "Compose" }).click();
      await dialog().getByRole("button", { name: "Open in Outlook" }).click();
      const anyway = dialog().getByRole("button", { name: "Send anyway" });
      await Promise.race([dialog().waitFor({ state: "detached" }), anyway.waitFor()]);
      if (await anyway.isVisible()) await anyway.click();
      await dialog().waitFor({ state: "detached" });
    },
    ["get_contact"],
  );

  // The visit moves the practice's due date, which its card and its contacts' rows show; the
  // lists themselves hold no activity.
  await afterWrite(
    "a visit logged",
    "✓Visit logged",
    async () => {
      await card("Elm Care").getByRole("button", { name: "Log visit at Elm Care" }).click();
      const log = page.getByRole("dialog", { name: "Log visit" });
      await log.getByLabel("When").press("Enter");
      await log.waitFor({ state: "detached" });
    },
    [],
    { plans: true },
  );
  await afterWrite(
    "a practice's own visit interval",
    "✓Call plan saved",
    async () => {
      await card("Twin").getByRole("button", { name: "Twin", exact: true }).click();
      await dialog()
        .getByRole("group", { name: "Call plan" })
        .getByRole("combobox", { name: "Visit every" })
        .selectOption("4");
    },
    // The panel's own timeline and its category's interval, read as it opens and again after
    // the write.
    [
      "get_practice_timeline",
      "get_category_intervals",
      "get_category_intervals",
      "get_practice_timeline",
    ],
    {
      plans: true,
      settle: async () => {
        await page.keyboard.press("Escape");
        await dialog().waitFor({ state: "detached" });
      },
    },
  );

  // Renamed and moved: the contact leaves its practice and takes its place in another.
  await afterWrite(
    "a contact edited into another practice",
    "✓Contact updated",
    async () => {
      await row("dee@elm.test").getByRole("button", { name: /^Edit/ }).click();
      await fill("Last Name *", "Aaron");
      await field("Practice *").selectOption({ label: "Gamma Ortho" });
      await dialog().getByRole("button", { name: "Save Contact" }).click();
    },
    // The editor's list of practices, then what the save touched.
    ["get_practices", "get_practice_with_contacts"],
  );

  // A new contact in a practice made in the same dialog, which the page did not hold.
  await afterWrite(
    "a contact added with a new practice",
    "✓Contact added",
    async () => {
      await page.getByRole("button", { name: "Add Contact", exact: true }).click();
      await dialog().getByRole("button", { name: "New practice" }).click();
      await fill("Practice Name *", "Twin");
      await fill("Category", "Peds");
      await fill("First Name *", "Ann");
      await fill("Last Name *", "Smith");
      await fill("Email", "a0@new.test");
      await dialog().getByRole("button", { name: "Save Contact" }).click();
    },
    ["get_practices", "get_practice_with_contacts"],
    { plans: true },
  );

  // Renamed to the front: the practice and its contacts change places in both lists.
  await afterWrite(
    "a practice edited",
    "✓Practice updated",
    async () => {
      await card("Elm Care")
        .getByRole("button", { name: /^Edit practice/ })
        .click();
      await fill("Practice Name", "Aspen Care");
      await fill("Category", "Cardio");
      await dialog().getByRole("button", { name: "Save Practice" }).click();
    },
    ["get_practice_with_contacts"],
    { plans: true },
  );

  await afterWrite(
    "a contact deleted",
    "✓Contact deletedUndoRecently deleted",
    async () => {
      confirmNext();
      await row("a1@twin.test")
        .getByRole("button", { name: /^Delete/ })
        .click();
    },
    [],
  );
  await afterWrite(
    "a practice deleted",
    "✓Practice deletedUndoRecently deleted",
    async () => {
      confirmNext();
      await card("Aspen Care")
        .getByRole("button", { name: /^Delete practice/ })
        .click();
    },
    [],
    { plans: true },
  );

  // A write that fails may have changed anything: the page loads every list again, here
  // without the practice deleted behind its back.
  const gone = (await host.invoke("get_practices")).find(({ name }) => name === "Gamma Ortho");
  await afterWrite(
    "a failed save",
    "✕Failed to save contact",
    async () => {
      await card("Gamma Ortho")
        .getByRole("button", { name: /^Add contact/ })
        .click();
      await fill("First Name *", "Flo");
      await host.invoke("delete_practice", { id: gone.id });
      await dialog().getByRole("button", { name: "Save Contact" }).click();
    },
    ["get_practices", "get_practices", "get_contacts", "get_templates"],
    {
      settle: async () => {
        confirmNext();
        await dialog().getByRole("button", { name: "Cancel" }).click();
        await dialog().waitFor({ state: "detached" });
      },
    },
  );
});
