// The follow-up loop in Chromium against the real dev host: sending from the composer, the
// contact panel with its history and notes, the "Follow-up due" filter and the "Last
// e-mailed" column.
import assert from "node:assert/strict";
import { beforeEach, test } from "node:test";
import { LOOKED_AT_SIZES, onScreen, screenshot, withApp } from "./harness.mjs";
import { eventually, seed, texts, until } from "./contacts-seed.mjs";

let host;
let page;
let browser;

withApp((app) => {
  ({ host, page, browser } = app);
  page.setDefaultTimeout(5000);
});

const CLINIC = {
  name: "Alpha Clinic",
  category: "Pediatrician",
  type_: "Pediatrics",
  veeva_id: "VV-0042",
  street: "1 Main St",
  city: "Briarcliff",
  state: "NY",
  zip: "10510",
  notes: "Parking at the back",
  contacts: [
    { salutation: "Dr.", first_name: "Jane", last_name: "Smith", title: "MD", email: "j@a.test" },
    { first_name: "Olga", last_name: "Old", title: "NP", email: "o@a.test", sent: true },
    { first_name: "Rita", last_name: "Recent", title: "RN", email: "r@a.test", sent: true },
    { first_name: "Nora", last_name: "Never", title: "OM", email: "n@a.test", notes: "Mornings" },
  ],
};

const DAY = 24 * 60 * 60 * 1000;
const isoDaysAgo = (days) => new Date(Date.now() - days * DAY).toISOString().slice(0, 19) + "Z";

let ids;

beforeEach(async () => {
  await page.unrouteAll();
  await page.evaluate(() => window.localStorage.clear());
  const [alpha] = await seed(host, [CLINIC]);
  ids = Object.fromEntries(alpha.contacts.map((c) => [c.last_name, c.id]));
  // E-mails sent before today, written into the file as an earlier run would have.
  host.sql(
    `INSERT INTO contact_history (contact_id, at, kind, template_category, template_title, subject)
     VALUES (${ids.Old}, '${isoDaysAgo(45)}', 'emailed', 'Pediatrician', 'NP', 'Spring samples'),
            (${ids.Recent}, '${isoDaysAgo(5)}', 'marked_sent', '', '', '');`,
  );
  await page.goto(host.url);
  await page.getByRole("region", { name: "Alpha Clinic" }).waitFor();
});

const row = (name) => page.getByRole("row", { name: new RegExp(name) });
const panel = () => page.getByRole("dialog", { name: /Jane Smith|Olga Old/ });
// Each entry's words, without the glyph that marks its kind.
const historyItems = () =>
  texts(panel().getByRole("list", { name: "History" }).locator("li > div"));
const toasts = () => texts(page.locator("[role=status] > div"));
const flatNames = () =>
  page
    .locator("table[aria-rowcount] tbody tr")
    .evaluateAll((rows) => rows.map((r) => r.cells[0].firstElementChild?.textContent ?? ""));

async function openPanel(name) {
  await row(name).getByRole("button", { name, exact: true }).click();
  await panel().waitFor();
}

test("sending from the composer shows Sent · today and the e-mail in the panel", async () => {
  await row("Jane Smith").getByRole("button", { name: "Compose" }).click();
  const composer = page.getByRole("dialog");
  await composer.getByRole("textbox", { name: "Subject" }).fill("Nutrition update");
  await composer.getByRole("button", { name: "Open in Outlook" }).click();
  await composer.waitFor({ state: "detached" });
  await eventually(toasts, ["✓Marked as sent ✓"]);

  const status = row("Jane Smith").locator("[title]", { hasText: /^Sent · / });
  await until(async () => (await status.count()) === 1, "the status");
  assert.equal(await status.textContent(), "Sent · today");
  assert.ok((await status.getAttribute("title")).length > 0, "the exact time on hover");

  await openPanel("Dr. Jane Smith");
  await until(async () => (await historyItems()).length === 1, "the history");
  const [entry] = await historyItems();
  assert.match(entry, /^E-mailed with \[Pediatrician\] MD/);
  assert.match(entry, /today/);
  assert.match(entry, /Nutrition update/);
  await screenshot(page, "followup-panel-after-send");

  // The composer now tells when and with what this contact was last written to.
  await page.keyboard.press("Escape");
  await panel().waitFor({ state: "detached" });
  await row("Jane Smith").getByRole("button", { name: "Compose" }).click();
  await page.getByText(/^Last e-mailed \w{3} \d+ with \[Pediatrician\] MD$/).waitFor();
});

test("the panel shows what is stored, adds a note, and is complete from the keyboard", async () => {
  const opener = row("Olga Old").getByRole("button", { name: "Olga Old", exact: true });
  await opener.focus();
  await page.keyboard.press("Enter");
  await panel().waitFor();
  const text = await panel().innerText();
  for (const stored of ["VV-0042", "1 Main St, Briarcliff, NY, 10510", "Parking at the back"]) {
    assert.ok(text.includes(stored), `the panel shows ${stored}`);
  }
  // The panel opens at once; its history follows from the back end.
  await until(async () => (await historyItems()).length === 1, "the history");
  const before = await historyItems();
  assert.match(before[0], /^E-mailed with \[Pediatrician\] NP/);
  assert.match(before[0], /6 w ago/);
  assert.match(before[0], /Spring samples/);

  const field = panel().getByRole("textbox", { name: "Add note" });
  await field.fill("Left samples with the front desk");
  await panel().getByRole("button", { name: "Add note" }).click();
  await eventually(toasts, ["✓Note added"]);
  await until(async () => (await historyItems()).length === 2, "the note");
  const [note, email] = await historyItems();
  assert.match(note, /^Note/);
  assert.match(note, /Left samples with the front desk/);
  assert.match(email, /^E-mailed/);
  assert.equal(await field.inputValue(), "");
  const stored = await host.invoke("get_contact_history", { id: ids.Old });
  assert.equal(stored[0].note, "Left samples with the front desk");

  // Tab goes round inside the panel; Escape closes it and focus goes back to the name.
  for (let i = 0; i < 15; i += 1) {
    await page.keyboard.press("Tab");
    assert.ok(
      await panel().evaluate((dialog) => dialog.contains(document.activeElement)),
      "focus stays in the panel",
    );
  }
  // A dialog opened from the panel takes focus; closed, it gives focus back to the panel.
  const compose = panel().getByRole("button", { name: "Compose" });
  await compose.focus();
  await page.keyboard.press("Enter");
  const composer = page.getByRole("dialog", { name: /^Compose/ });
  await composer.waitFor();
  await until(() => composer.evaluate((box) => box.contains(document.activeElement)), "focus");
  await page.keyboard.press("Escape");
  await composer.waitFor({ state: "detached" });
  await until(() => compose.evaluate((button) => button === document.activeElement), "focus");

  await page.keyboard.press("Escape");
  await panel().waitFor({ state: "detached" });
  // Focus goes back once the panel is gone, a moment after it left the page.
  await until(() => opener.evaluate((button) => button === document.activeElement), "focus");

  // Mark from the panel, then close it with the cross.
  await openPanel("Olga Old");
  await panel().getByRole("button", { name: "Mark unsent" }).click();
  await panel().getByRole("button", { name: "Mark sent" }).waitFor();
  await until(async () => (await historyItems())[0]?.startsWith("Marked unsent"), "the mark");
  await panel().getByRole("button", { name: "Close" }).click();
  await panel().waitFor({ state: "detached" });
});

test("Follow-up due lists contacts last e-mailed longer ago than the days chosen", async () => {
  await page.getByRole("button", { name: "Flat", exact: true }).click();
  const sentGroup = page.getByRole("group", { name: "Sent" });
  await sentGroup.getByRole("button", { name: "Follow-up due" }).click();
  const days = page.getByRole("textbox", { name: "Follow-up due after days" });
  assert.equal(await days.inputValue(), "30");
  // Never e-mailed (Jane, Nora) is "Unsent", not due; Rita was e-mailed five days ago.
  await eventually(flatNames, ["Olga Old"]);
  assert.equal(
    await row("Olga Old").locator('[role="gridcell"]').nth(6).innerText(),
    "6 w ago",
    "the Last e-mailed column",
  );

  await days.fill("3");
  await eventually(flatNames, ["Olga Old", "Rita Recent"]);
  await days.fill("x");
  assert.equal(await days.getAttribute("aria-invalid"), "true");
  await page.getByText("days: a whole number, 0–3650").waitFor();
  await eventually(flatNames, ["Olga Old", "Rita Recent"]);
  await days.fill("60");
  await page.getByText("No contacts match your filters").waitFor();
  await screenshot(page, "followup-filter");

  // The number of days is remembered for the next start.
  await page.reload();
  await page.getByRole("button", { name: "Flat", exact: true }).click();
  await page
    .getByRole("group", { name: "Sent" })
    .getByRole("button", { name: "Follow-up due" })
    .click();
  assert.equal(await days.inputValue(), "60");
});

test("sorting by Last e-mailed puts the never e-mailed last in both directions", async () => {
  await page.getByRole("button", { name: "Flat", exact: true }).click();
  const header = page.getByRole("columnheader").filter({ hasText: "Last e-mailed" });
  await header.getByRole("button").click();
  assert.equal(await header.getAttribute("aria-sort"), "ascending");
  await eventually(flatNames, ["Olga Old", "Rita Recent", "Nora Never", "Dr. Jane Smith"]);
  await header.getByRole("button").click();
  assert.equal(await header.getAttribute("aria-sort"), "descending");
  await eventually(flatNames, ["Rita Recent", "Olga Old", "Nora Never", "Dr. Jane Smith"]);
  await header.getByRole("button").click();
  await eventually(flatNames, ["Nora Never", "Olga Old", "Rita Recent", "Dr. Jane Smith"]);
});

test("a long history draws what is in view, tells its size and scrolls to the oldest", async () => {
  const NOTES = 300;
  host.sql(
    `WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < ${NOTES})
     INSERT INTO contact_history (contact_id, at, kind, note)
     SELECT ${ids.Old}, strftime('%Y-%m-%dT%H:%M:%SZ', 'now', '-' || k || ' hours'),
       'note', 'Visit ' || k FROM n;`,
  );
  const total = NOTES + 1; // and the e-mail of six weeks ago
  await openPanel("Olga Old");
  const entries = panel().getByRole("list", { name: "History" }).getByRole("listitem");
  await until(async () => (await entries.count()) > 0, "the history");
  const drawn = await entries.count();
  assert.ok(drawn < total / 4, `only the entries in view are drawn (${drawn})`);
  assert.equal(await entries.first().getAttribute("aria-setsize"), String(total));
  assert.equal(await entries.first().getAttribute("aria-posinset"), "1");
  assert.match((await historyItems())[0], /^Note.*Visit 1$/s);

  // The keyboard scrolls the drawer's body to the end: the oldest entry comes into view.
  await panel().getByRole("region", { name: "Details and history" }).focus();
  await page.keyboard.press("End");
  const oldest = panel().locator(`li[aria-posinset="${total}"]`);
  await oldest.waitFor();
  assert.match(await oldest.innerText(), /Spring samples/);
  assert.ok(await oldest.isVisible());
  await screenshot(page, "followup-panel-long-history");
});

test("in the grouped view the longest Sent · … forms stay clear of the row's actions", async () => {
  host.sql(
    `INSERT INTO contact_history (contact_id, at, kind) VALUES
       (${ids.Smith}, '${isoDaysAgo(330)}', 'marked_sent'),
       (${ids.Never}, '${isoDaysAgo(1)}', 'marked_sent');
     UPDATE contacts SET emailed = 1 WHERE id IN (${ids.Smith}, ${ids.Never});`,
  );
  for (const [width, height] of [
    [900, 600],
    [1280, 800],
  ]) {
    await page.setViewportSize({ width, height });
    await page.goto(host.url);
    const card = page.getByRole("region", { name: "Alpha Clinic" });
    await card.getByText("11 mo ago").waitFor();
    await card.getByText("yesterday").waitFor();
    const overlaps = await card.locator("tbody tr").evaluateAll((rows) =>
      rows.flatMap((tableRow) => {
        const status = tableRow.cells[3].firstElementChild.getBoundingClientRect();
        const actions = tableRow.cells[4].querySelector("button").getBoundingClientRect();
        return status.right > actions.left ? [tableRow.cells[0].innerText] : [];
      }),
    );
    assert.deepEqual(overlaps, [], `${width}×${height}`);
    await screenshot(page, `grouped-status-${width}x${height}`);
  }
  await page.setViewportSize({ width: 1200, height: 800 });
});

test("a note in the history can be changed and deleted, and the history says so", async () => {
  await host.invoke("add_contact_note", { id: ids.Old, note: "Left samples" });
  await openPanel("Olga Old");
  await until(async () => (await historyItems()).length === 2, "the history");
  const noteItem = () => panel().getByRole("list", { name: "History" }).locator("li").first();

  await noteItem().getByRole("button", { name: "Edit note" }).click();
  const editor = panel().getByRole("textbox", { name: "Edit note" });
  assert.equal(await editor.inputValue(), "Left samples");
  // Escape puts the note back and leaves the panel open.
  await editor.fill("half typed");
  await page.keyboard.press("Escape");
  await editor.waitFor({ state: "detached" });
  assert.equal(await panel().count(), 1);
  assert.match((await historyItems())[0], /^Note(?!, edited).*Left samples$/);

  await noteItem().getByRole("button", { name: "Edit note" }).click();
  await editor.fill("Left samples and a brochure");
  await screenshot(page, "followup-note-editing");
  await panel().getByRole("button", { name: "Save note" }).click();
  await eventually(toasts, ["✓Note changed"]);
  await until(async () => /brochure/.test((await historyItems())[0]), "the changed note");
  assert.match((await historyItems())[0], /^Note, edited /);

  // Cancelled, the question changes nothing; agreed, the note is kept as deleted.
  page.once("dialog", (question) => {
    assert.equal(question.message(), "Delete this note?");
    question.dismiss();
  });
  await noteItem().getByRole("button", { name: "Delete note" }).click();
  assert.equal((await host.invoke("get_contact_history", { id: ids.Old }))[0].deleted_at, "");
  page.once("dialog", (question) => question.accept());
  await noteItem().getByRole("button", { name: "Delete note" }).click();
  await until(async () => /^Note deleted /.test((await historyItems())[0]), "the deletion");
  assert.doesNotMatch((await historyItems())[0], /brochure/);
  assert.equal(await noteItem().getByRole("button", { name: "Edit note" }).count(), 0);
  const [stored] = await host.invoke("get_contact_history", { id: ids.Old });
  assert.notEqual(stored.edited_at, "");
  assert.notEqual(stored.deleted_at, "");
  await screenshot(page, "followup-note-deleted");
});

test("at every size a note's Edit and Delete, and its editor's Save, are on screen", async () => {
  await host.invoke("add_contact_note", { id: ids.Old, note: "Left samples" });
  for (const { name, viewport, deviceScaleFactor } of LOOKED_AT_SIZES) {
    const sized = await browser.newPage({ viewport, deviceScaleFactor, locale: "en-US" });
    try {
      await sized.goto(host.url);
      await sized.getByRole("button", { name: "Olga Old", exact: true }).click();
      const drawer = sized.getByRole("dialog", { name: /Olga Old/ });
      const edit = drawer.getByRole("button", { name: "Edit note" });
      assert.ok(await onScreen(edit), `Edit at ${name}`);
      assert.ok(await onScreen(drawer.getByRole("button", { name: "Delete note" })), name);
      await edit.click();
      assert.ok(await onScreen(drawer.getByRole("button", { name: "Save note" })), name);
      await screenshot(sized, `followup-note-editing-${name}`);
    } finally {
      await sized.close();
    }
  }
});
