// "Find duplicates", the merge review and its undo, and the editors' warning of a duplicate,
// in Chromium against the real dev host and database.
import assert from "node:assert/strict";
import { beforeEach, test } from "node:test";
import { screenshot, withApp } from "./harness.mjs";
import { eventually, seed } from "./contacts-seed.mjs";

// One clinic stored twice from two lists, each copy with part of what is known; its doctor
// twice, once in each copy; and one person under two practices with one address.
const CLINICS = [
  {
    name: "Alpha Clinic",
    category: "Dermatology",
    city: "Rye",
    notes: "Front desk: Jo",
    contacts: [{ first_name: "Ann", last_name: "Lee", title: "MD", notes: "Mornings" }],
  },
  {
    name: "Alpha Clinic, P.C.",
    category: "Dermatology",
    city: "Rye",
    phone: "(914) 555-0100",
    veeva_id: "V-1",
    notes: "Parking behind",
    contacts: [
      { first_name: "Ann", last_name: "Lee", email: "ann@alpha.test", sent: true },
      { first_name: "Bo", last_name: "Chen", email: "bo@alpha.test" },
    ],
  },
  {
    name: "North Clinic",
    city: "Harrison",
    contacts: [{ first_name: "Cy", last_name: "Park", email: "cy@park.test" }],
  },
  {
    name: "South Clinic",
    city: "Port Chester",
    contacts: [{ first_name: "Cyrus", last_name: "Park", email: "CY@PARK.TEST" }],
  },
];

let host;
let page;

withApp((app) => {
  ({ host, page } = app);
  page.setDefaultTimeout(5000);
});

beforeEach(async () => {
  await seed(host, CLINICS);
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.goto(host.url);
  await practiceCard("Alpha Clinic").waitFor();
});

const practiceCard = (name) => page.getByRole("region", { name, exact: true });
const dialog = () => page.getByRole("dialog");
const groups = (kind) =>
  dialog()
    .getByRole("list", { name: `Duplicate ${kind}` })
    .locator("> li");

async function openFinder() {
  await page.getByRole("button", { name: "Find duplicates", exact: true }).click();
  await dialog().getByRole("heading", { name: "Find duplicates" }).waitFor();
  await dialog()
    .getByRole("heading", { name: /^Contacts/ })
    .waitFor();
}

const practicesStored = async () =>
  (await host.invoke("get_practices")).map(({ name }) => name).sort();
const contactsOf = async (practiceName) =>
  (await host.invoke("get_contacts"))
    .filter((contact) => contact.practice_name === practiceName)
    .map(({ first_name, last_name }) => `${first_name} ${last_name}`)
    .sort();

test("a practice group is found with why, reviewed, merged with the picked name, and undone", async () => {
  await openFinder();
  const group = groups("practices").first();
  assert.equal(await group.locator(".text-accent").first().textContent(), "Same name, same city");
  await screenshot(page, "duplicates-finder-1280x800");
  await page.setViewportSize({ width: 900, height: 600 });
  await screenshot(page, "duplicates-finder-900x600");

  await group.getByRole("button", { name: /^Review merge/ }).click();
  await dialog().getByRole("heading", { name: "Merge practices" }).waitFor();
  await dialog().getByRole("radio", { name: "Practice Name: Alpha Clinic, P.C." }).check();
  const result = dialog().getByRole("region", { name: "Result of the merge" });
  await result.getByText("Alpha Clinic, P.C.", { exact: true }).waitFor();
  await result.getByText("(914) 555-0100", { exact: true }).waitFor();
  await result.getByText("Front desk: Jo Parking behind").waitFor();
  await screenshot(page, "duplicates-review-900x600");
  await page.setViewportSize({ width: 1280, height: 800 });
  await screenshot(page, "duplicates-review-1280x800");

  await dialog().getByRole("button", { name: "Merge", exact: true }).click();
  await dialog().getByText("Merged 1 practice into Alpha Clinic, P.C.").waitFor();
  assert.deepEqual(await practicesStored(), ["Alpha Clinic, P.C.", "North Clinic", "South Clinic"]);
  assert.deepEqual(await contactsOf("Alpha Clinic, P.C."), ["Ann Lee", "Ann Lee", "Bo Chen"]);
  // The two Ann Lees are now in one practice: the finder lists them.
  await groups("contacts").getByText("Same name in the same practice").waitFor();
  // The page behind shows the merged practice.
  await practiceCard("Alpha Clinic, P.C.").waitFor();
  await practiceCard("Alpha Clinic").waitFor({ state: "detached" });

  await dialog().getByRole("button", { name: "Undo", exact: true }).click();
  await dialog().getByText("The merge was undone.").waitFor();
  assert.deepEqual(await practicesStored(), [
    "Alpha Clinic",
    "Alpha Clinic, P.C.",
    "North Clinic",
    "South Clinic",
  ]);
  assert.deepEqual(await contactsOf("Alpha Clinic"), ["Ann Lee"]);
  assert.deepEqual(await contactsOf("Alpha Clinic, P.C."), ["Ann Lee", "Bo Chen"]);
  await practiceCard("Alpha Clinic").waitFor();
});

test("a contact group of one address is merged keeping the sent mark, and undone", async () => {
  const before = await host.invoke("get_contacts");
  await openFinder();
  const byEmail = groups("contacts").filter({ hasText: "Same e-mail address" });
  await byEmail.getByRole("button", { name: /^Review merge/ }).click();
  await dialog().getByRole("heading", { name: "Merge contacts" }).waitFor();
  await dialog()
    .getByRole("radio", { name: /^Cyrus Park/ })
    .check();
  const result = dialog().getByRole("region", { name: "Result of the merge" });
  await result.getByText("Cyrus", { exact: true }).waitFor();
  await result.getByText("South Clinic", { exact: true }).waitFor();
  await dialog().getByRole("button", { name: "Merge", exact: true }).click();
  await dialog().getByText("Merged 1 contact into Cyrus Park.").waitFor();
  const parks = (await host.invoke("get_contacts")).filter((c) => c.last_name === "Park");
  assert.deepEqual(
    parks.map((c) => [c.first_name, c.practice_name, c.email]),
    [["Cyrus", "South Clinic", "CY@PARK.TEST"]],
  );

  await dialog().getByRole("button", { name: "Undo", exact: true }).click();
  await dialog().getByText("The merge was undone.").waitFor();
  await eventually(async () => host.invoke("get_contacts"), before);
});

test("a group said to be no duplicates stays dismissed", async () => {
  await openFinder();
  await groups("contacts")
    .filter({ hasText: "Same e-mail address" })
    .getByRole("button", { name: /^Not duplicates/ })
    .click();
  await groups("contacts")
    .filter({ hasText: "Same e-mail address" })
    .waitFor({ state: "detached" });
  await page.keyboard.press("Escape");
  await dialog().waitFor({ state: "detached" });
  await openFinder();
  await groups("practices").first().waitFor();
  assert.equal(await groups("contacts").filter({ hasText: "Same e-mail address" }).count(), 0);
});

test("the File menu's item opens the finder", async () => {
  await page.evaluate(() =>
    window.dispatchEvent(new CustomEvent("quorvel-menu", { detail: "find-duplicates" })),
  );
  await dialog().getByRole("heading", { name: "Find duplicates" }).waitFor();
});

test("the practice editor warns of a stored duplicate before saving, without blocking the save", async () => {
  await practiceCard("North Clinic")
    .getByRole("button", { name: /^Edit practice/ })
    .click();
  await dialog().getByRole("textbox", { name: "Practice Name" }).fill("ALPHA CLINIC LLC");
  await dialog().getByRole("textbox", { name: "City" }).fill("Rye");
  await dialog().getByRole("button", { name: "Save Practice" }).click();
  const warning = dialog().getByRole("alert");
  await warning
    .getByText("A practice named Alpha Clinic in Rye is already stored — open it?")
    .waitFor();
  await screenshot(page, "duplicates-editor-warning");
  assert.ok((await practicesStored()).includes("North Clinic"), "nothing saved yet");

  // Open it: the editor shows the stored practice instead.
  await warning.getByRole("button", { name: "Open it" }).click();
  assert.equal(
    await dialog().getByRole("textbox", { name: "Practice Name" }).inputValue(),
    "Alpha Clinic",
  );
  await dialog().getByRole("button", { name: "Cancel" }).click();

  // Saved anyway: the warning never blocks.
  await practiceCard("North Clinic")
    .getByRole("button", { name: /^Edit practice/ })
    .click();
  await dialog().getByRole("textbox", { name: "Practice Name" }).fill("Alpha Clinic Inc.");
  await dialog().getByRole("textbox", { name: "City" }).fill("Rye");
  await dialog().getByRole("button", { name: "Save Practice" }).click();
  await dialog().getByRole("alert").getByRole("button", { name: "Save anyway" }).click();
  await dialog().waitFor({ state: "detached" });
  assert.ok((await practicesStored()).includes("Alpha Clinic Inc."));
});

test("the contact editor warns of a stored contact of the same address", async () => {
  await page.getByRole("button", { name: "Add Contact", exact: true }).click();
  await dialog()
    .getByRole("combobox", { name: "Practice" })
    .selectOption({ label: "North Clinic · Harrison, " });
  await dialog().getByRole("textbox", { name: "First Name" }).fill("Bob");
  await dialog().getByRole("textbox", { name: "Last Name" }).fill("Chen");
  await dialog().getByRole("textbox", { name: "Email" }).fill("BO@alpha.test");
  await dialog().getByRole("button", { name: "Save Contact" }).click();
  await dialog()
    .getByRole("alert")
    .getByText("A contact named Bo Chen at Alpha Clinic, P.C. is already stored — open it?")
    .waitFor();
  await dialog().getByRole("button", { name: "Save Contact" }).click();
  await dialog().waitFor({ state: "detached" });
  assert.equal((await contactsOf("North Clinic")).length, 2, "the second Save saved it");
});

test("the import's preview counts the records likely stored already apart from the new ones", async () => {
  const text = [
    "Practice;Type;Veeva ID;Phone;Street;City;State;ZIP;Sent;Contact Name;Title;Email;Phone;Notes",
    // Stored as "Alpha Clinic" in Rye: likely the same, with its Ann Lee.
    "Alpha Clinic LLC;;;;;Rye;NY;;;;;;;",
    ";;;;;;;;;Ann Lee;MD;;;",
    // New, but its contact's address is stored.
    "Delta Care;;;;;Rye;NY;;;;;;;",
    ";;;;;;;;;Bo Chen;;BO@ALPHA.TEST;;",
    ";;;;;;;;;Di Fox;;di@delta.test;;",
  ].join("\r\n");
  await page.getByRole("button", { name: "Import", exact: true }).click();
  await dialog()
    .locator('input[type="file"]')
    .setInputFiles({
      name: "Second list.csv",
      mimeType: "text/csv",
      buffer: Buffer.from(text, "utf8"),
    });
  await dialog()
    .getByText(
      "Likely stored already under another spelling: 1 practice · 2 contacts (Find duplicates merges them once imported)",
    )
    .waitFor();
  await page.setViewportSize({ width: 900, height: 600 });
  await screenshot(page, "duplicates-import-preview-900x600");
  await dialog().getByRole("button", { name: "Cancel" }).click();
});
