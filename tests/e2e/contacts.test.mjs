// The contacts page in Chromium against the real dev host and database.
import assert from "node:assert/strict";
import { beforeEach, test } from "node:test";
import { holdCalls, screenshot, withApp } from "./harness.mjs";
import { cellTexts, eventually, seed, texts, until } from "./contacts-seed.mjs";

const CLINICS = [
  {
    name: "Alpha Clinic",
    category: "Derm",
    city: "Austin",
    state: "TX",
    phone: "555-0100",
    contacts: [
      {
        salutation: "Dr.",
        first_name: "Jane",
        last_name: "Smith",
        title: "MD",
        email: "jane@alpha.test",
        phone: "555-0101",
        sent: true,
      },
      { first_name: "Tom", last_name: "Brown", title: "RN", email: "" },
      { first_name: "Amy", last_name: "Zed", title: "NP", email: "amy@alpha.test" },
    ],
  },
  {
    name: "beta care",
    category: "derm",
    state: "CA",
    contacts: [
      { first_name: "Ann", last_name: "Lee", title: "DO", email: "ann@beta.test", sent: true },
    ],
  },
  { name: "Gamma Ortho", category: "" },
  {
    name: "Delta Health 10",
    category: "Ortho",
    contacts: [{ first_name: "Bo", last_name: "Ng", email: "   " }],
  },
];

let host;
let page;
let consoleMessages;

withApp((app) => ({ host, page, consoleMessages } = app));

beforeEach(async () => {
  await page.unrouteAll();
  page.removeAllListeners("dialog");
});

/** Seeds the clinics and opens the page on them. */
async function openSeeded(entries = CLINICS) {
  await seed(host, entries);
  await page.goto(host.url);
  await page.getByRole("heading", { name: "Contacts" }).waitFor();
  await until(async () => (await page.locator("section").count()) > 0, "practices");
}

const headline = () => page.locator("h1 + p").innerText();
const practiceCard = (name) => page.getByRole("region", { name, exact: true });
const practiceNames = () =>
  page.locator("section").evaluateAll((sections) => sections.map((s) => s.ariaLabel));
const toasts = () => texts(page.locator("[role=status] > div"));
const storedContact = async (lastName) =>
  (await host.invoke("get_contacts")).find((c) => c.last_name === lastName);
const flatNames = () =>
  page
    .locator("table[aria-rowcount] tbody tr")
    .evaluateAll((rows) =>
      rows.map((row) => row.cells[0].querySelector("[aria-haspopup]")?.textContent ?? ""),
    );

async function showView(name) {
  await page.getByRole("button", { name, exact: true }).click();
}

test("while the lists are coming, no list says that nothing matches the filters", async () => {
  await seed(host, CLINICS);
  const contacts = await holdCalls(page, "get_contacts");
  await page.goto(host.url);
  await page.getByRole("heading", { name: "Contacts" }).waitFor();
  await until(async () => contacts.sent() > 0, "the lists asked for");
  assert.equal(await page.getByText(/match your filters/).count(), 0);
  contacts.release();
  await until(async () => (await page.locator("section").count()) > 0, "practices");
});

test("the top bar shows the title, counts over all contacts and the view switch", async () => {
  await openSeeded();
  // Sent counts only contacts with an address; spaces count as an address.
  assert.equal(await headline(), "2 sent · 4 with email · 5 total");
  const grouped = page.getByRole("button", { name: "Grouped" });
  assert.equal(await grouped.getAttribute("aria-pressed"), "true");
  await showView("Flat");
  assert.equal(await grouped.getAttribute("aria-pressed"), "false");
  assert.equal(
    await page.getByRole("button", { name: "Flat" }).getAttribute("aria-pressed"),
    "true",
  );
  await page.getByPlaceholder("Search name, email, practice…").fill("lee");
  // The headline ignores the filters.
  assert.equal(await headline(), "2 sent · 4 with email · 5 total");
});

test("the grouped view shows each practice with its figures and contacts", async () => {
  await openSeeded();
  assert.deepEqual(await practiceNames(), [
    "Alpha Clinic",
    "Delta Health 10",
    "Gamma Ortho",
    "beta care",
  ]);
  const alpha = practiceCard("Alpha Clinic");
  assert.match(await alpha.innerText(), /Austin, TX · 555-0100 · 3 contacts · 1\/2 emailed/);
  assert.equal(await alpha.getByText("1/2 emailed").getAttribute("class"), "text-accent");
  assert.equal(
    await practiceCard("beta care").getByText("1/1 emailed").getAttribute("class"),
    "text-sent",
  );
  assert.match(await practiceCard("beta care").innerText(), /CA · 1 contact · 1\/1 emailed/);
  assert.match(await practiceCard("Delta Health 10").innerText(), /1 contact · 0\/1 emailed/);

  // Mark-all appears only where someone has an address, and says what it will do.
  assert.equal(await alpha.getByRole("button", { name: "Mark all sent" }).count(), 1);
  assert.equal(
    await practiceCard("beta care").getByRole("button", { name: "Mark all unsent" }).count(),
    1,
  );
  const gamma = practiceCard("Gamma Ortho");
  assert.equal(await gamma.getByRole("button", { name: /^Mark all/ }).count(), 0);
  assert.match(await gamma.innerText(), /0 contacts/);
  assert.match(await gamma.innerText(), /No contacts — click \+ to add one/);

  // Rows: full name and phone, title pill or dash, e-mail or "no email", status.
  assert.deepEqual(await cellTexts(alpha.locator("tbody tr")), [
    ["Tom Brown", "RN", "no email", "Pending"],
    ["Dr. Jane Smith\n555-0101", "MD", "jane@alpha.test", "Sent"],
    ["Amy Zed", "NP", "amy@alpha.test", "Pending"],
  ]);
  // The action column's title is for screen readers only.
  assert.deepEqual(await texts(alpha.locator("thead th")), [
    "Name",
    "Title",
    "Email",
    "Status",
    "Actions",
  ]);
  assert.match(await practiceCard("Delta Health 10").locator("tbody").innerText(), /—/);

  // Compose needs an address; one of spaces is enough.
  const compose = (card, row) =>
    card.locator("tbody tr").nth(row).getByRole("button", { name: "Compose" });
  assert.equal(await compose(alpha, 0).isDisabled(), true);
  assert.equal(await compose(alpha, 1).isDisabled(), false);
  assert.equal(await compose(practiceCard("Delta Health 10"), 0).isDisabled(), false);
});

test("the page reads every contact once and groups them in the stored tree's order", async () => {
  // Equal practice names, equal contact names told apart only by their order of storing,
  // letter case and a character beyond U+FFFF: the orders the grouping has to reproduce.
  const person = (first_name, last_name, email) => ({ first_name, last_name, email });
  const tree = await seed(host, [
    {
      name: "Twin",
      contacts: [
        person("Ann", "smith", "a1@t.test"),
        person("Ann", "Smith", "a2@t.test"),
        person("Ann", "Smith", "a3@t.test"),
        person("\u{1F600}", "Ng", "a4@t.test"),
        person("\u{FF5E}", "Ng", "a5@t.test"),
      ],
    },
    {
      name: "Twin",
      contacts: [person("Bo", "Lee", "b1@t.test"), person("Al", "Lee", "b2@t.test")],
    },
    { name: "Alone" },
  ]);
  const calls = [];
  const listen = (request) => {
    const call = /\/invoke\/([^/?]+)$/.exec(request.url());
    if (call) calls.push(call[1]);
  };
  page.on("request", listen);
  try {
    await page.goto(host.url);
    await until(async () => (await page.locator("section").count()) === 3, "practices");
    const shown = await page
      .locator("section")
      .evaluateAll((sections) =>
        sections.map((section) => [
          section.ariaLabel,
          [...section.querySelectorAll("tbody tr")].map((row) => row.cells[2].innerText.trim()),
        ]),
      );
    assert.deepEqual(
      shown,
      tree.map(({ practice, contacts }) => [practice.name, contacts.map(({ email }) => email)]),
    );
    assert.deepEqual(
      calls.filter((name) => name.startsWith("get_p") || name === "get_contacts").sort(),
      ["get_contacts", "get_practices"],
    );
  } finally {
    page.off("request", listen);
  }
});

test("practices collapse and expand, and every load opens them all again", async () => {
  await openSeeded();
  const alpha = practiceCard("Alpha Clinic");
  await alpha.getByRole("button", { name: "Collapse" }).click();
  assert.equal(await alpha.locator("table").count(), 0);
  assert.equal(
    await alpha.getByRole("button", { name: "Expand" }).getAttribute("aria-expanded"),
    "false",
  );
  await alpha.getByRole("button", { name: "Expand" }).click();
  assert.equal(await alpha.locator("tbody tr").count(), 3);

  await alpha.getByRole("button", { name: "Collapse" }).click();
  await practiceCard("beta care").getByRole("button", { name: "Mark unsent" }).click();
  await eventually(headline, "1 sent · 4 with email · 5 total");
  assert.equal(await alpha.locator("tbody tr").count(), 3);
});

test("search, category and sent filters", async () => {
  await openSeeded();
  const search = page.getByPlaceholder("Search name, email, practice…");
  const categoryGroup = page.getByRole("group", { name: "Category" });
  // Every category once, the empty one as a blank button, capitals first.
  assert.deepEqual(await categoryGroup.getByRole("button").allTextContents(), [
    "All",
    "",
    "Derm",
    "Ortho",
    "derm",
  ]);

  const cases = [
    ["", "Derm", ["Alpha Clinic"]],
    ["", "derm", ["beta care"]],
    ["", "No category", ["Gamma Ortho"]],
    ["ann", "All", ["beta care"]],
    // A matching contact lists the whole practice.
    ["zed", "All", ["Alpha Clinic"]],
    ["ALPHA.TEST", "All", ["Alpha Clinic"]],
    // Category names are not searched; practice names are.
    ["ortho", "All", ["Gamma Ortho"]],
    ["ann", "Derm", []],
  ];
  for (const [text, category, expected] of cases) {
    await search.fill(text);
    await categoryGroup.getByRole("button", { name: category, exact: true }).click();
    await eventually(practiceNames, expected);
  }
  assert.equal(await page.getByText("No practices match your filters").count(), 1);
  assert.equal(
    await categoryGroup
      .getByRole("button", { name: "Derm", exact: true })
      .getAttribute("aria-pressed"),
    "true",
  );

  // The sent filter in the grouped view: each practice shows only the contacts it lets
  // through, with its figures still over all of them, and a practice with none is left out.
  await search.fill("");
  await categoryGroup.getByRole("button", { name: "All" }).click();
  const sentGroup = page.getByRole("group", { name: "Sent" });
  const groupedRows = () =>
    page
      .locator("section")
      .evaluateAll((cards) =>
        cards.map((card) => [
          card.ariaLabel,
          [...card.querySelectorAll("tbody tr")].map(
            (row) => row.cells[0].innerText.split("\n")[0],
          ),
        ]),
      );
  const groupedCases = [
    [
      "Sent",
      [
        ["Alpha Clinic", ["Dr. Jane Smith"]],
        ["beta care", ["Ann Lee"]],
      ],
    ],
    [
      "Unsent",
      [
        ["Alpha Clinic", ["Tom Brown", "Amy Zed"]],
        ["Delta Health 10", ["Bo Ng"]],
      ],
    ],
    ["Follow-up due", []],
  ];
  for (const [sent, expected] of groupedCases) {
    await sentGroup.getByRole("button", { name: sent, exact: true }).click();
    await eventually(groupedRows, expected);
  }
  await page.getByRole("textbox", { name: "Follow-up due after days" }).waitFor();
  await page.getByText("No practices match your filters").waitFor();
  await sentGroup.getByRole("button", { name: "Sent", exact: true }).click();
  assert.match(await practiceCard("Alpha Clinic").innerText(), /1\/2 emailed/);
  await sentGroup.getByRole("button", { name: "All", exact: true }).click();

  // The flat view keeps the filters.
  await showView("Flat");
  const footer = () => page.getByText(/ of \d+ contacts$/).innerText();
  const flatCases = [
    [
      "",
      "All",
      "All",
      ["Tom Brown", "Dr. Jane Smith", "Amy Zed", "Bo Ng", "Ann Lee"],
      "5 of 5 contacts",
    ],
    ["", "All", "Sent", ["Dr. Jane Smith", "Ann Lee"], "2 of 5 contacts"],
    ["", "All", "Unsent", ["Tom Brown", "Amy Zed", "Bo Ng"], "3 of 5 contacts"],
    ["", "Derm", "Unsent", ["Tom Brown", "Amy Zed"], "2 of 5 contacts"],
    ["beta care", "All", "All", ["Ann Lee"], "1 of 5 contacts"],
    ["rn", "All", "All", ["Tom Brown"], "1 of 5 contacts"],
  ];
  for (const [text, category, sent, expected, count] of flatCases) {
    await search.fill(text);
    await categoryGroup.getByRole("button", { name: category, exact: true }).click();
    await sentGroup.getByRole("button", { name: sent, exact: true }).click();
    await eventually(flatNames, expected);
    assert.equal(await footer(), count);
  }
  await search.fill("nobody");
  await eventually(flatNames, [""]);
  assert.equal(await page.getByText("No contacts match your filters").count(), 1);
  assert.equal(await footer(), "0 of 5 contacts");

  // The sent filter keeps its value from view to view.
  await search.fill("");
  await showView("Grouped");
  await showView("Flat");
  assert.equal(
    await page
      .getByRole("group", { name: "Sent" })
      .getByRole("button", { name: "All" })
      .getAttribute("aria-pressed"),
    "true",
  );
});

test("flat view sorting: plain clicks cycle one key, Shift adds keys", async () => {
  await openSeeded();
  await showView("Flat");
  const header = (name) => page.getByRole("columnheader").filter({ hasText: name });
  const sortButton = (name) => header(name).getByRole("button");
  const loaded = ["Tom Brown", "Dr. Jane Smith", "Amy Zed", "Bo Ng", "Ann Lee"];
  await eventually(flatNames, loaded);
  assert.equal(await header("Contact").getByRole("button").count(), 0);

  // Practice names hold a digit, so natural order ignoring case; equal names keep their order.
  await sortButton("Practice").click();
  await eventually(flatNames, ["Tom Brown", "Dr. Jane Smith", "Amy Zed", "Ann Lee", "Bo Ng"]);
  assert.equal(await header("Practice").getAttribute("aria-sort"), "ascending");
  await sortButton("Practice").click();
  await eventually(flatNames, ["Bo Ng", "Ann Lee", "Tom Brown", "Dr. Jane Smith", "Amy Zed"]);
  assert.equal(await header("Practice").getAttribute("aria-sort"), "descending");
  await sortButton("Practice").click();
  await eventually(flatNames, loaded);
  assert.equal(await header("Practice").getAttribute("aria-sort"), null);

  // Status starts with sent contacts first.
  await sortButton("Status").click();
  await eventually(flatNames, ["Dr. Jane Smith", "Ann Lee", "Tom Brown", "Amy Zed", "Bo Ng"]);
  assert.equal(await header("Status").getAttribute("aria-sort"), "descending");

  // Shift adds Title as a second key; a plain click on Title then keeps it alone.
  await sortButton("Title").click({ modifiers: ["Shift"] });
  await eventually(flatNames, ["Ann Lee", "Dr. Jane Smith", "Bo Ng", "Amy Zed", "Tom Brown"]);
  assert.equal(await header("Status").getAttribute("aria-sort"), "descending");
  assert.equal(await header("Title").getAttribute("aria-sort"), "ascending");
  await sortButton("Status").click();
  assert.equal(await header("Title").getAttribute("aria-sort"), null);
  assert.equal(await header("Status").getAttribute("aria-sort"), "ascending");
  await eventually(flatNames, ["Tom Brown", "Amy Zed", "Bo Ng", "Dr. Jane Smith", "Ann Lee"]);

  // Keys survive a switch to the grouped view and back, and a reload after an action.
  await showView("Grouped");
  await showView("Flat");
  assert.equal(await header("Status").getAttribute("aria-sort"), "ascending");
  await page.locator("tbody tr").first().getByRole("button", { name: "Mark sent" }).click();
  await eventually(flatNames, ["Amy Zed", "Bo Ng", "Tom Brown", "Dr. Jane Smith", "Ann Lee"]);
  assert.equal(await header("Status").getAttribute("aria-sort"), "ascending");
});

test("marking one contact or a whole practice sent and unsent", async () => {
  await openSeeded();
  const alpha = practiceCard("Alpha Clinic");
  const amy = alpha.locator("tbody tr").filter({ hasText: "Amy Zed" });

  await amy.getByRole("button", { name: "Mark sent" }).click();
  await eventually(toasts, ["✓Marked as sent ✓Undo"]);
  assert.equal((await storedContact("Zed")).emailed, true);
  await eventually(
    () => amy.getByRole("button", { name: /^Mark/ }).getAttribute("title"),
    "Mark unsent (S)",
  );
  assert.match(await amy.innerText(), /Sent/);
  await eventually(headline, "3 sent · 4 with email · 5 total");

  await amy.getByRole("button", { name: "Mark unsent" }).click();
  await eventually(toasts, ["✓Marked as sent ✓Undo", "✓Marked as unsentUndo"]);
  assert.equal((await storedContact("Zed")).emailed, false);

  // Mark all changes only contacts with an address. Its button is a check-circle either way,
  // in the sent colour only once all are sent.
  const markAllIcon = (name) =>
    alpha
      .getByRole("button", { name })
      .locator("svg")
      .evaluate((icon) => [icon.getAttribute("class"), getComputedStyle(icon).color]);
  const [pendingIcon, pendingColour] = await markAllIcon("Mark all sent");
  assert.match(pendingIcon, /circle-check/);
  await alpha.getByRole("button", { name: "Mark all sent" }).click();
  await eventually(() => toasts().then((list) => list.at(-1)), "✓All contacts marked sent ✓Undo");
  assert.deepEqual(
    await Promise.all(
      ["Smith", "Zed", "Brown"].map(async (name) => (await storedContact(name)).emailed),
    ),
    [true, true, false],
  );
  await eventually(() => alpha.getByText(/emailed$/).innerText(), "2/2 emailed");
  assert.equal(await alpha.getByText("2/2 emailed").getAttribute("class"), "text-sent");
  const [sentIcon, sentColour] = await markAllIcon("Mark all unsent");
  assert.match(sentIcon, /circle-check/);
  assert.notEqual(sentColour, pendingColour);

  await alpha.getByRole("button", { name: "Mark all unsent" }).click();
  await eventually(() => toasts().then((list) => list.at(-1)), "✓All contacts marked unsentUndo");
  assert.equal((await storedContact("Smith")).emailed, false);
  await eventually(() => alpha.getByText(/emailed$/).innerText(), "0/2 emailed");
});

test("deleting asks first: a declined prompt changes nothing", async () => {
  await openSeeded();
  const prompts = [];
  let answer = false;
  page.on("dialog", (dialog) => {
    prompts.push(dialog.message());
    return answer ? dialog.accept() : dialog.dismiss();
  });
  const alpha = practiceCard("Alpha Clinic");
  const jane = alpha.locator("tbody tr").filter({ hasText: "Jane Smith" });

  await jane.getByRole("button", { name: "Delete" }).click();
  await practiceCard("beta care").getByRole("button", { name: "Delete practice" }).click();
  await practiceCard("Gamma Ortho").getByRole("button", { name: "Delete practice" }).click();
  await alpha.getByRole("button", { name: "Delete practice" }).click();
  assert.deepEqual(prompts, [
    "Delete Dr. Jane Smith?",
    'Delete "beta care" and its 1 contact?',
    'Delete "Gamma Ortho" and its 0 contacts?',
    'Delete "Alpha Clinic" and its 3 contacts?',
  ]);
  assert.equal((await host.invoke("get_contacts")).length, 5);
  assert.equal((await host.invoke("get_practices")).length, 4);
  assert.deepEqual(await toasts(), []);

  answer = true;
  await jane.getByRole("button", { name: "Delete" }).click();
  await eventually(toasts, ["✓Contact deletedUndoRecently deleted"]);
  assert.equal(await storedContact("Smith"), undefined);
  await eventually(() => alpha.locator("tbody tr").count(), 2);

  await practiceCard("beta care").getByRole("button", { name: "Delete practice" }).click();
  await eventually(toasts, [
    "✓Contact deletedUndoRecently deleted",
    "✓Practice deletedUndoRecently deleted",
  ]);
  assert.deepEqual(
    (await host.invoke("get_practices")).map((p) => p.name),
    ["Alpha Clinic", "Delta Health 10", "Gamma Ortho"],
  );
  assert.equal(await storedContact("Lee"), undefined);
  await eventually(practiceNames, ["Alpha Clinic", "Delta Health 10", "Gamma Ortho"]);
  await eventually(headline, "0 sent · 2 with email · 3 total");
});

test("notifications stack oldest first and one with Undo leaves ten seconds after it came", async () => {
  // The page's clock is driven by the test, so the ten seconds are the page's own and not
  // whatever the machine took to run the test's steps.
  const pageOfTest = page;
  page = await pageOfTest.context().browser().newPage({
    viewport: pageOfTest.viewportSize(),
    locale: "en-US",
  });
  try {
    // Paused an hour after the time it starts from, which the page's own load never reaches.
    await page.clock.install({ time: new Date("2027-01-04T09:00:00") });
    await openSeeded();
    await page.clock.pauseAt(new Date("2027-01-04T10:00:00"));
    const alpha = practiceCard("Alpha Clinic");
    const markAll = () => alpha.getByRole("button", { name: /^Mark all/ }).click();
    await markAll();
    await eventually(toasts, ["✓All contacts marked sent ✓Undo"]);
    await page.clock.runFor(1000);
    await markAll();
    await eventually(toasts, [
      "✓All contacts marked sent ✓Undo",
      "✓All contacts marked unsentUndo",
    ]);
    assert.equal(
      await page.locator("[role=status] > div").first().getAttribute("data-type"),
      "success",
    );

    await page.clock.runFor(8999);
    assert.deepEqual(await toasts(), [
      "✓All contacts marked sent ✓Undo",
      "✓All contacts marked unsentUndo",
    ]);
    await page.clock.runFor(1);
    await eventually(toasts, ["✓All contacts marked unsentUndo"]);
    await page.clock.runFor(999);
    assert.deepEqual(await toasts(), ["✓All contacts marked unsentUndo"]);
    await page.clock.runFor(1);
    await eventually(toasts, []);
  } finally {
    await page.close();
    page = pageOfTest;
  }
});

test("a failed action or load shows its error and keeps the data", async () => {
  await openSeeded();
  const fail = (route) =>
    route.fulfill({ status: 400, contentType: "application/json", body: '"disk on fire"' });

  await page.route("**/invoke/mark_contacts_emailed", fail);
  const amy = practiceCard("Alpha Clinic").locator("tbody tr").filter({ hasText: "Amy Zed" });
  await amy.getByRole("button", { name: "Mark sent" }).click();
  await eventually(toasts, ["✕Failed to update"]);
  assert.equal(await page.locator("[role=status] > div").getAttribute("data-type"), "error");
  assert.equal((await storedContact("Zed")).emailed, false);
  await page.unroute("**/invoke/mark_contacts_emailed");

  await page.route("**/invoke/delete_practices", fail);
  page.once("dialog", (dialog) => dialog.accept());
  await practiceCard("Gamma Ortho").getByRole("button", { name: "Delete practice" }).click();
  await eventually(() => toasts().then((list) => list.at(-1)), "✕Failed to delete practice");
  assert.equal(await practiceCard("Gamma Ortho").count(), 1);

  // The page keeps what it had when reading back what a write changed fails, and then the
  // reload of every list too, and tells the user; the back end's own words go only to the
  // console.
  await page.route("**/invoke/get_contact", fail);
  await page.route("**/invoke/get_contacts", fail);
  await page.unroute("**/invoke/delete_practices");
  consoleMessages.length = 0;
  await amy.getByRole("button", { name: "Mark sent" }).click();
  await eventually(
    () => toasts().then((list) => list.slice(-2)),
    ["✓Marked as sent ✓Undo", "✕Failed to load contacts"],
  );
  assert.equal(await page.locator("[role=status] > div").last().getAttribute("data-type"), "error");
  assert.ok(!(await toasts()).some((text) => text.includes("disk on fire")));
  await until(() => consoleMessages.some((m) => m.startsWith("load failed")), "the console line");
  assert.ok(consoleMessages.some((m) => m.includes("disk on fire")));
  assert.equal((await storedContact("Zed")).emailed, true);
  assert.equal(await amy.getByRole("button", { name: "Mark sent" }).count(), 1);
  assert.equal(await practiceCard("Gamma Ortho").count(), 1);
  assert.equal(await headline(), "2 sent · 4 with email · 5 total");
  await page.unroute("**/invoke/get_contact");

  // The first load of a page fails alike: the user is told rather than shown an empty page.
  await page.reload();
  await eventually(toasts, ["✕Failed to load contacts"]);
  assert.equal(await page.locator("section").count(), 0);
});

test("buttons work from the keyboard", async () => {
  await openSeeded();
  const amy = practiceCard("Alpha Clinic").locator("tbody tr").filter({ hasText: "Amy Zed" });
  await amy.getByRole("button", { name: "Mark sent" }).focus();
  await page.keyboard.press("Enter");
  await eventually(toasts, ["✓Marked as sent ✓Undo"]);
  await practiceCard("Alpha Clinic").getByRole("button", { name: "Collapse" }).focus();
  await page.keyboard.press("Space");
  assert.equal(await practiceCard("Alpha Clinic").locator("table").count(), 0);

  await page.getByRole("button", { name: "Flat" }).focus();
  await page.keyboard.press("Enter");
  const status = page.getByRole("columnheader").filter({ hasText: "Status" });
  await status.getByRole("button").focus();
  await page.keyboard.press("Enter");
  assert.equal(await status.getAttribute("aria-sort"), "descending");
  // The headers are a row of the grid: the arrow keys go from one to the next.
  await page.keyboard.press("ArrowLeft");
  await page.keyboard.press("Shift+Enter");
  assert.equal(
    await page.getByRole("columnheader").filter({ hasText: "Email" }).getAttribute("aria-sort"),
    "ascending",
  );
  assert.equal(await status.getAttribute("aria-sort"), "descending");
});

test("every row of a long list can be reached by scrolling and by the keyboard", async () => {
  const entries = Array.from({ length: 150 }, (_, i) => ({
    name: `Practice ${String(i).padStart(3, "0")}`,
    category: "Big",
    contacts: [0, 1, 2].map((j) => ({
      first_name: `P${i}`,
      last_name: `C${j}`,
      email: `c${i}.${j}@x.test`,
    })),
  }));
  await openSeeded(entries);
  const main = page.locator("main");
  const scrollToEnd = () => main.evaluate((element) => element.scrollTo(0, element.scrollHeight));
  assert.ok((await page.locator("section").count()) < 150, "practices are drawn on demand");
  await scrollToEnd();
  await practiceCard("Practice 149").waitFor();

  await showView("Flat");
  await main.evaluate((element) => element.scrollTo(0, 0));
  const flatRows = page.locator("table[aria-rowcount] tbody tr");
  assert.ok((await flatRows.count()) < 450, "rows are drawn on demand");
  await scrollToEnd();
  await flatRows.filter({ hasText: "P149 C2" }).waitFor();
  assert.equal(await page.getByText(/ of \d+ contacts$/).innerText(), "450 of 450 contacts");

  // A focused row stays drawn when scrolled away, so the keyboard does not lose its place.
  const focusedRow = () =>
    main.evaluate(
      (element) => element.ownerDocument.activeElement?.closest("tr")?.cells[0].innerText,
    );
  await flatRows.filter({ hasText: "P149 C2" }).focus();
  await main.evaluate((element) => element.scrollTo(0, 0));
  await flatRows.filter({ hasText: "P0 C0" }).waitFor();
  assert.equal(await focusedRow(), "P149 C2");
  // Its neighbour is drawn once it has been scrolled back into view, and then takes the focus.
  await page.keyboard.press("ArrowUp");
  await eventually(focusedRow, "P149 C1");

  // The arrow keys walk on past the drawn rows, scrolling as they go.
  await main.evaluate((element) => element.scrollTo(0, 0));
  await flatRows.filter({ hasText: "P0 C0" }).focus();
  // Each press is followed by the wait for the row after the focused one to be drawn, as it
  // is long before a person presses a key again; without it the presses outrun the drawing.
  const nextRowDrawn = () =>
    main.evaluate((element) => {
      const row = element.ownerDocument.activeElement?.closest("tr[data-index]");
      const next = row?.nextElementSibling;
      return next?.getAttribute("data-index") === String(Number(row.dataset.index) + 1);
    });
  for (let i = 0; i < 40; i += 1) {
    await page.keyboard.press("ArrowDown");
    await until(nextRowDrawn, "the next row");
  }
  await eventually(focusedRow, "P13 C1");
  assert.ok((await main.evaluate((element) => element.scrollTop)) > 1000);
});

test("the first screen draws every row in view, the rest of each card right after", async () => {
  // Cards taller than the window, so that one runs past the bottom of the view.
  const entries = ["A", "B", "C"].map((letter) => ({
    name: `Tall ${letter}`,
    category: "Tall",
    contacts: Array.from({ length: 30 }, (_, i) => ({
      first_name: letter,
      last_name: `Row${String(i).padStart(2, "0")}`,
      email: `${letter}${i}@tall.test`,
      phone: i % 2 === 0 ? `555-01${i}` : "",
    })),
  }));
  // Read in the frame that first shows a card, before anything that follows the paint.
  await page.addInitScript(() => {
    const observer = new MutationObserver(() => {
      if (!document.querySelector("section")) return;
      observer.disconnect();
      requestAnimationFrame(() => {
        const view = document.querySelector("main").getBoundingClientRect();
        window.__firstScreen = [...document.querySelectorAll("section")]
          .filter((card) => card.getBoundingClientRect().top < view.bottom)
          .map((card) => {
            const rows = [...card.querySelectorAll("tbody tr")];
            return {
              rows: rows.length,
              drawnTo: rows.length ? rows.at(-1).getBoundingClientRect().bottom : 0,
              viewBottom: view.bottom,
            };
          });
      });
    });
    observer.observe(document, { childList: true, subtree: true });
  });
  await openSeeded(entries);
  await until(() => page.evaluate(() => window.__firstScreen !== undefined), "the first screen");
  const firstScreen = await page.evaluate(() => window.__firstScreen);
  assert.ok(firstScreen.length > 0);
  for (const card of firstScreen) {
    assert.ok(card.rows === 30 || card.drawnTo >= card.viewBottom, JSON.stringify(card));
  }
  for (const letter of ["A", "B"]) {
    await eventually(() => practiceCard(`Tall ${letter}`).locator("tbody tr").count(), 30);
  }
});

test("a long title or category ends in an ellipsis inside its column, shown whole on hover", async () => {
  const title = "Nurse Practitioner Supervisor of Clinical Rotations";
  const category = "Interventional Cardiology and Vascular Medicine";
  await openSeeded([
    {
      name: "Long Names Practice",
      category,
      contacts: [{ first_name: "Lee", last_name: "Long", title, email: "lee@long.test" }],
    },
  ]);
  /** For each chip in the row: its text, its hover text, and whether it stays in its cell. */
  const chips = (row) =>
    row.evaluate((tr) =>
      [...tr.querySelectorAll("span.border[title]")].map((chip) => {
        const cell = chip.closest("td").getBoundingClientRect();
        const box = chip.getBoundingClientRect();
        return [chip.textContent, chip.title, box.right <= cell.right + 0.5];
      }),
    );
  const grouped = practiceCard("Long Names Practice").locator("tbody tr").first();
  assert.deepEqual(await chips(grouped), [[title, title, true]]);

  await showView("Flat");
  const flat = page.locator("table[aria-rowcount] tbody tr").first();
  assert.deepEqual(await chips(flat), [
    [title, title, true],
    [category, category, true],
  ]);
});

test("screenshots of both views", async () => {
  await openSeeded();
  await practiceCard("Gamma Ortho").getByRole("button", { name: "Collapse" }).click();
  await screenshot(page, "contacts-grouped");
  await showView("Flat");
  await page.getByRole("columnheader").filter({ hasText: "Practice" }).getByRole("button").click();
  await practiceCard("Gamma Ortho").count();
  await page.locator("table[aria-rowcount] tbody tr").first().hover();
  await screenshot(page, "contacts-flat");
});

test("search ignores accents and case, finds a practice's city and phone, and clears", async () => {
  await openSeeded([
    {
      name: "North Star Clinic",
      category: "Derm",
      city: "Briarcliff",
      phone: "914-555-0199",
      contacts: [{ first_name: "Zoë", last_name: "Ångström", email: "zoe@north.test" }],
    },
    {
      name: "South Care",
      category: "Derm",
      city: "Rye",
      contacts: [{ first_name: "José", last_name: "Núñez", phone: "555-0123" }],
    },
  ]);
  const search = page.getByRole("textbox", { name: "Search" });
  const shown = async () => (await practiceNames()).join(", ");
  const cases = [
    ["ANGSTROM", "North Star Clinic"],
    ["jose nunez", "South Care"],
    ["briarcliff", "North Star Clinic"],
    ["555-0199", "North Star Clinic"],
    ["555-0123", "South Care"],
  ];
  for (const [typed, expected] of cases) {
    await search.fill(typed);
    await eventually(shown, expected);
  }
  await showView("Flat");
  await search.fill("rye");
  await eventually(flatNames, ["José Núñez"]);
  await page.getByRole("button", { name: "Clear search" }).click();
  assert.equal(await search.inputValue(), "");
  await eventually(async () => (await flatNames()).length, 2);
  assert.ok(await search.evaluate((field) => field === document.activeElement));
  await search.fill("zoe");
  await eventually(flatNames, ["Zoë Ångström"]);
  await page.keyboard.press("Escape");
  assert.equal(await search.inputValue(), "");
  assert.equal(await page.getByRole("button", { name: "Clear search" }).count(), 0);
});

test("what the search found is marked in both views, in the text as written", async () => {
  await openSeeded([
    {
      name: "North Star Clinic",
      category: "Derm",
      city: "Briarcliff",
      phone: "914-555-0199",
      contacts: [
        { first_name: "Zoë", last_name: "Ångström", title: "MD", email: "zoe@north.test" },
        { first_name: "Al", last_name: "Ames", email: "al@north.test", phone: "555-0199" },
      ],
    },
    { name: "South Care", category: "Derm", city: "Rye" },
  ]);
  const search = page.getByRole("textbox", { name: "Search" });
  const marked = () => texts(page.locator("main mark"));
  // Grouped: the matches among a listed practice's texts, not the rest of its contacts.
  const groupedCases = [
    ["angstrom", ["Ångström"]],
    ["briar", ["Briar"]],
    ["555-0199", ["555-0199", "555-0199"]],
    ["no", ["No", "no", "no"]],
    ["zoe", ["Zoë", "zoe"]],
  ];
  for (const [typed, expected] of groupedCases) {
    await search.fill(typed);
    await eventually(marked, expected);
  }
  await showView("Flat");
  const flatCases = [
    ["angstrom", ["Ångström"]],
    ["briar", ["Briar", "Briar"]],
    ["md", ["MD"]],
  ];
  for (const [typed, expected] of flatCases) {
    await search.fill(typed);
    await eventually(marked, expected);
  }
  await screenshot(page, "search-marked-flat");
  await search.fill("");
  await eventually(marked, []);
});

test("a contact added where the filters hide it can be shown from its notification", async () => {
  // Enough practices before the new contact's that its row lies out of view at first.
  const many = Array.from({ length: 30 }, (_, index) => ({
    name: `Aa Clinic ${String(index).padStart(2, "0")}`,
    category: "Derm",
    contacts: [{ first_name: "Pat", last_name: `P${index}`, email: `p${index}@aa.test` }],
  }));
  await openSeeded([...many, { name: "Zz Ortho", category: "Ortho" }]);
  const categoryGroup = page.getByRole("group", { name: "Category" });
  const sentGroup = page.getByRole("group", { name: "Sent" });
  const search = page.getByRole("textbox", { name: "Search" });
  const notification = page.locator("[role=status] > div").filter({ hasText: "Contact added" });
  const field = (name) => page.getByRole("dialog").getByRole("textbox", { name, exact: true });
  const pressed = (group, name) =>
    group.getByRole("button", { name, exact: true }).getAttribute("aria-pressed");

  async function addToOrtho(first) {
    const before = await notification.count();
    await page.getByRole("button", { name: "Add Contact", exact: true }).click();
    await page
      .getByRole("dialog")
      .getByRole("combobox", { name: "Practice *" })
      .selectOption({ label: "Zz Ortho" });
    await field("First Name *").fill(first);
    await field("Last Name *").fill("Newman");
    await field("Email").fill(`${first.toLowerCase()}@zz.test`);
    await page.getByRole("dialog").getByRole("button", { name: "Save Contact" }).click();
    await until(async () => (await notification.count()) > before, "the notification");
  }
  const focusedRow = () =>
    page.evaluate(() => document.activeElement?.closest("tr")?.innerText.split("\n")[0] ?? "");

  // Grouped, under a category: "Show it" clears the category and brings the row into view.
  await categoryGroup.getByRole("button", { name: "Derm", exact: true }).click();
  await search.fill("pat");
  await addToOrtho("Nina");
  await notification.last().getByRole("button", { name: "Show it" }).click();
  await eventually(focusedRow, "Nina Newman");
  assert.equal(await pressed(categoryGroup, "All"), "true");
  assert.equal(await search.inputValue(), "");
  await until(
    () =>
      page
        .getByRole("row", { name: /Nina Newman/ })
        .evaluate((row) => row.getBoundingClientRect().bottom <= window.innerHeight),
    "the row in view",
  );
  await screenshot(page, "contact-added-show-it");

  // Flat, under the sent filter: it is cleared, the search that lets the contact through kept.
  await showView("Flat");
  await sentGroup.getByRole("button", { name: "Sent", exact: true }).click();
  await search.fill("newman");
  await addToOrtho("Omar");
  await notification.last().getByRole("button", { name: "Show it" }).click();
  await eventually(focusedRow, "Omar Newman");
  assert.equal(await pressed(sentGroup, "All"), "true");
  assert.equal(await search.inputValue(), "newman");

  // Shown at once, it needs no button.
  await addToOrtho("Pia");
  assert.equal(await notification.last().getByRole("button").count(), 0);
});
