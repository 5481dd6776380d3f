// Selecting many records, acting on them at once, taking it back, and the Recently deleted
// dialog: in Chromium against the real dev host.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { beforeEach, test } from "node:test";
import { seriousViolations } from "./axe.mjs";
import { screenshot, withApp } from "./harness.mjs";
import { eventually, seed, texts } from "./contacts-seed.mjs";

let host;
let page;

withApp((app) => {
  ({ host, page } = app);
  page.setDefaultTimeout(5000);
});

beforeEach(async () => {
  page.removeAllListeners("dialog");
  await page.setViewportSize({ width: 1200, height: 800 });
});

const person = (first, last, email = `${first.toLowerCase()}@x.test`) => ({
  first_name: first,
  last_name: last,
  email,
});

const CLINICS = [
  {
    name: "Alpha Clinic",
    category: "Derm",
    contacts: [person("Ann", "Able"), person("Bo", "Best"), person("Cy", "Cole")],
  },
  { name: "Beta Care", category: "Peds", contacts: [person("Di", "Dunn"), person("Ed", "Eve")] },
  { name: "Gamma Ortho", category: "Derm", contacts: [person("Fay", "Fox")] },
];

async function openSeeded(view = "Grouped") {
  await seed(host, CLINICS);
  await host.invoke("empty_deleted");
  await page.goto(host.url);
  await page.getByRole("heading", { name: "Contacts" }).waitFor();
  await page.locator("section").first().waitFor();
  if (view === "Flat") {
    await page.getByRole("button", { name: "Flat", exact: true }).click();
    await page.locator("table[aria-rowcount] tbody tr").first().waitFor();
  }
}

const box = (name) => page.getByRole("checkbox", { name: `Select ${name}`, exact: true });
const bar = () => page.getByRole("region", { name: "Selection" });
const barText = () => bar().locator("span").first().innerText();
const toasts = () => texts(page.locator("[role=status] > div"));
const stored = async () =>
  Object.fromEntries((await host.invoke("get_contacts")).map((c) => [c.first_name, c.emailed]));
const dialog = () => page.getByRole("dialog");

test("Shift+click selects the range in the order shown, also after a re-sort", async () => {
  await openSeeded("Flat");
  await box("Ann Able").click();
  await box("Di Dunn").click({ modifiers: ["Shift"] });
  await eventually(barText, "4 contacts selected");
  for (const name of ["Ann Able", "Bo Best", "Cy Cole", "Di Dunn"]) {
    assert.equal(await box(name).isChecked(), true, name);
  }
  assert.equal(await box("Ed Eve").isChecked(), false);
  // The same records stay selected when the list is sorted otherwise.
  await page.getByRole("button", { name: "Email" }).click();
  await eventually(barText, "4 contacts selected");
  assert.equal(await box("Fay Fox").isChecked(), false);
  // The live region says it for a screen reader.
  assert.equal(await page.locator("p[role=status]").innerText(), "4 contacts selected");
});

test("select all under a filter selects only what is shown, and a filter keeps the shown", async () => {
  await openSeeded("Flat");
  await page.getByRole("textbox", { name: /Search/ }).fill("alpha");
  await eventually(() => page.locator("table[aria-rowcount] tbody tr").count(), 3);
  await page.getByRole("checkbox", { name: "Select all 3 shown" }).click();
  await eventually(barText, "3 contacts selected");
  await page.getByRole("textbox", { name: /Search/ }).fill("");
  await eventually(() => page.locator("table[aria-rowcount] tbody tr").count(), 6);
  await eventually(barText, "3 contacts selected");
  assert.equal(await box("Di Dunn").isChecked(), false);
  // A search that hides one lets it go.
  await page.getByRole("textbox", { name: /Search/ }).fill("able");
  await eventually(barText, "1 contact selected");
});

test("a bulk mark and its Undo, by the button and by Ctrl+Z", async () => {
  await openSeeded();
  const before = await host.invoke("get_contacts");
  await box("Alpha Clinic").click();
  await eventually(barText, "1 practice and 3 contacts selected");
  await bar().getByRole("button", { name: "Mark sent" }).click();
  await eventually(toasts, ["✓Marked 3 contacts as sent ✓Undo"]);
  assert.deepEqual(await stored(), {
    Ann: true,
    Bo: true,
    Cy: true,
    Di: false,
    Ed: false,
    Fay: false,
  });
  const ann = before.find((c) => c.first_name === "Ann");
  assert.equal((await host.invoke("get_contact_history", { id: ann.id })).length, 1);

  await page.getByRole("button", { name: "Undo" }).click();
  await eventually(toasts, ["✓Undone"]);
  assert.deepEqual(await host.invoke("get_contacts"), before);
  assert.deepEqual(await host.invoke("get_contact_history", { id: ann.id }), []);

  await bar().getByRole("button", { name: "Mark sent" }).click();
  await eventually(async () => (await stored()).Ann, true);
  await page.locator("body").click({ position: { x: 5, y: 300 } });
  await page.keyboard.press("Control+z");
  await eventually(async () => (await stored()).Ann, false);
});

test("a bulk delete asks once naming the count, and comes back from Recently deleted", async () => {
  await openSeeded();
  const prompts = [];
  page.on("dialog", (prompt) => {
    prompts.push(prompt.message());
    return prompt.accept();
  });
  const before = await host.invoke("get_practices_with_contacts");
  await box("Alpha Clinic").click();
  await box("Beta Care").click();
  await bar().getByRole("button", { name: "Delete" }).click();
  await eventually(() => prompts, ["Delete 2 practices and their 5 contacts?"]);
  await eventually(toasts, ["✓Deleted 2 practices and their 5 contactsUndoRecently deleted"]);
  assert.deepEqual(
    (await host.invoke("get_practices")).map((p) => p.name),
    ["Gamma Ortho"],
  );

  await page.getByRole("button", { name: "Recently deleted", exact: true }).last().click();
  await dialog().getByRole("listitem").first().waitFor();
  assert.deepEqual(await texts(dialog().getByRole("listitem").locator("div > div:first-child")), [
    "Beta Care",
    "Alpha Clinic",
  ]);
  await dialog().getByRole("button", { name: "Restore Alpha Clinic" }).click();
  await eventually(() => dialog().getByRole("listitem").count(), 1);
  await dialog().getByRole("button", { name: "Restore Beta Care" }).click();
  await dialog().getByText("Nothing was deleted in the last 30 days.").waitFor();
  assert.deepEqual(await host.invoke("get_practices_with_contacts"), before);
  await dialog().getByRole("button", { name: "Close", exact: true }).last().click();
  await page.locator("section", { hasText: "Beta Care" }).waitFor();
});

test("selection by keyboard alone: Tab to a box, Space, Shift+Space for a range, Escape", async () => {
  await openSeeded("Flat");
  await box("Bo Best").focus();
  await page.keyboard.press("Space");
  await eventually(barText, "1 contact selected");
  await box("Ed Eve").focus();
  await page.keyboard.press("Shift+Space");
  await eventually(barText, "4 contacts selected");
  await page.keyboard.press("Space");
  await eventually(barText, "3 contacts selected");
  await page.keyboard.press("Escape");
  await bar().waitFor({ state: "detached" });
  assert.equal(await page.locator("p[role=status]").innerText(), "Nothing selected");
});

test("the selection bar and Recently deleted pass axe-core, at the smallest and a large window", async () => {
  await openSeeded();
  await page.emulateMedia({ reducedMotion: "reduce" });
  await host.invoke("delete_contacts", {
    ids: (await host.invoke("get_contacts")).filter((c) => c.first_name === "Fay").map((c) => c.id),
  });
  await page.reload();
  await page.locator("section").first().waitFor();
  await box("Alpha Clinic").click();
  await box("Bo Best").click();
  await bar().waitFor();
  assert.deepEqual(await seriousViolations(page), []);
  for (const [width, height] of [
    [900, 600],
    [1280, 800],
  ]) {
    await page.setViewportSize({ width, height });
    await bar().getByRole("button", { name: "Delete" }).waitFor();
    assert.ok(await bar().getByRole("button", { name: "Delete" }).isVisible());
    await screenshot(page, `selection-bar-${width}x${height}`);
  }
  await page.getByRole("button", { name: "Recently deleted", exact: true }).click();
  await dialog().getByRole("listitem").first().waitFor();
  assert.deepEqual(await seriousViolations(page), []);
  for (const [width, height] of [
    [900, 600],
    [1280, 800],
  ]) {
    await page.setViewportSize({ width, height });
    await screenshot(page, `recently-deleted-${width}x${height}`);
  }
  await dialog().getByRole("button", { name: "Close", exact: true }).last().click();
  await page.emulateMedia({ reducedMotion: null });
});

test("E-mail them starts the mail queue of the selected contacts only", async () => {
  await openSeeded("Flat");
  await box("Bo Best").click();
  await box("Fay Fox").click();
  await bar().getByRole("button", { name: "E-mail them" }).click();
  await dialog().getByText("2 of 2 get a letter.").waitFor();
  await dialog().getByRole("button", { name: "Cancel" }).click();
  await dialog().waitFor({ state: "detached" });
  await eventually(barText, "2 contacts selected");
});

/** Selects Bo Best and Fay Fox in the flat list and exports them with the menu's `item`. */
async function exportBoAndFay(item) {
  await openSeeded("Flat");
  await box("Bo Best").click();
  await box("Fay Fox").click();
  await bar().getByRole("button", { name: "Export selection" }).click();
  const [download] = await Promise.all([
    page.waitForEvent("download"),
    page.getByRole("menuitem", { name: item }).click(),
  ]);
  return download;
}

test("Export selection writes only the selected contacts as vCard cards", async () => {
  const download = await exportBoAndFay("The selected contacts as vCard (.vcf)");
  assert.match(download.suggestedFilename(), /^Quorvel contacts \d{4}-\d{2}-\d{2}\.vcf$/);
  const text = readFileSync(await download.path(), "utf8");
  assert.deepEqual(
    [...text.matchAll(/^(FN|ORG):(.*)\r$/gm)].map((match) => match[2]),
    ["Bo Best", "Alpha Clinic", "Fay Fox", "Gamma Ortho"],
  );
});

test("Export selection writes only the selected contacts, as a workbook the import reads", async () => {
  const download = await exportBoAndFay("The selected contacts as a workbook (.xlsx)");
  const data = readFileSync(await download.path()).toString("base64");
  const { sheets } = await host.invoke("host.read_workbook", { data });
  // The split layout: a practice's row, then a row for each of its contacts.
  const rows = sheets.flatMap((sheet) => sheet.rows.slice(1));
  assert.deepEqual(
    rows.map((row) => row[0] ?? row[9]),
    ["Alpha Clinic", "Bo Best", "Gamma Ortho", "Fay Fox"],
  );
});
