// Importing CSV and TSV files through the real dialog: decoded and split by the back end,
// read by the same layouts and preview as a workbook sheet.
import assert from "node:assert/strict";
import { Buffer } from "node:buffer";
import { after, before, test } from "node:test";
import { openApp, screenshot, startDevHost } from "./harness.mjs";

let host;
let app;

before(async () => {
  host = await startDevHost();
  app = await openApp(host);
});

after(async () => {
  await app?.browser.close();
  await host?.stop();
});

/** Windows-1252 bytes of Latin-1 text (what a spreadsheet program on Windows saves). */
const windows1252 = (text) => Buffer.from(text, "latin1");

const header =
  "Practice;Type;Veeva ID;Phone;Street;City;State;ZIP;Sent;Contact Name;Title;Email;Phone;Notes";

async function importFile(file) {
  const { page } = app;
  await page.getByRole("button", { name: "Import", exact: true }).first().click();
  const dialog = page.getByRole("dialog");
  await dialog
    .getByText(
      "Supports .xlsx, .xlsm, .xls and .ods workbooks, .csv and .tsv files, .vcf address books",
    )
    .waitFor();
  await dialog.locator('input[type="file"]').setInputFiles(file);
  return dialog;
}

test("a Windows-1252 CSV file with semicolons goes through the preview as one sheet", async () => {
  const { page } = app;
  const text = [
    header,
    `Clínica São José;Pediatric;V-1;0123;"1 Main St; Suite 2";Malmö;NY;02134;;;;;;`,
    `;;;;;;;;Y;Zoë Müller;MD;zoe@example.org;;"said ""hi""\r\nthen left"`,
    `;;;;;;;;;Ann Lee NP;;ann@example.org;;`,
  ].join("\r\n");
  const dialog = await importFile({
    name: "Pédiatrie.csv",
    mimeType: "text/csv",
    buffer: windows1252(text),
  });
  await dialog.getByText("1 practice · 2 contacts", { exact: true }).waitFor();
  await dialog.getByText("Pédiatrie", { exact: true }).waitFor();
  await screenshot(page, "csv-import-preview");
  await dialog.getByRole("button", { name: "Import 1 practice" }).click();
  await dialog.getByText("2 contacts imported successfully.").waitFor();
  await dialog.getByRole("button", { name: "Done" }).click();

  const [group] = await host.invoke("get_practices_with_contacts");
  assert.equal(group.practice.name, "Clínica São José");
  assert.equal(group.practice.category, "Pédiatrie");
  assert.equal(group.practice.street, "1 Main St; Suite 2");
  assert.equal(group.practice.zip, "02134");
  assert.deepEqual(
    group.contacts
      .map((person) => [
        person.first_name,
        person.last_name,
        person.title,
        person.notes,
        person.emailed,
      ])
      .sort((a, b) => a[0].localeCompare(b[0])),
    [
      ["Ann", "Lee", "NP", "", false],
      ["Zoë", "Müller", "MD", 'said "hi"\r\nthen left', true],
    ],
  );
});

test("a malformed CSV file says why in the dialog and stores nothing", async () => {
  const dialog = await importFile({
    name: "broken.tsv",
    mimeType: "text/tab-separated-values",
    buffer: Buffer.from('Name\tStreet\n"ACME PEDIATRICS\t1 Main St\n'),
  });
  await dialog
    .getByRole("alert")
    .getByText(
      'The file ends inside a quoted value that starts on line 2; a closing quote (") is missing.',
    )
    .waitFor();
  await dialog.getByText("Select Excel file").waitFor();
  await dialog.getByRole("button", { name: "Cancel" }).click();
  assert.equal((await host.invoke("get_practices")).length, 1);
});

test("a vCard address book imports every card, one practice per organisation", async () => {
  const cards = [
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Rosa Park\r\nN:Park;Rosa;;;MD\r\nORG:Willow Kids\r\n",
    "EMAIL:rosa@willow.example\r\nADR;TYPE=WORK:;;9 Elm St;Rye;NY;10580;\r\nEND:VCARD\r\n",
    "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:L=F3pez;In=\r\n",
    "=E9s\r\nORG:Willow Kids\r\nADR;WORK:;;9 Elm St;Rye;NY;10580;\r\nEND:VCARD\r\n",
  ].join("");
  const dialog = await importFile({
    name: "Phone book.vcf",
    mimeType: "text/vcard",
    buffer: Buffer.from(cards, "latin1"),
  });
  await dialog.getByText("1 practice · 2 contacts", { exact: true }).waitFor();
  await dialog.getByRole("button", { name: "Import 1 practice" }).click();
  await dialog.getByText("2 contacts imported successfully.").waitFor();
  await dialog.getByRole("button", { name: "Done" }).click();

  const group = (await host.invoke("get_practices_with_contacts")).find(
    ({ practice }) => practice.name === "Willow Kids",
  );
  assert.equal(group.practice.category, "Phone book");
  assert.equal(group.practice.city, "Rye");
  assert.deepEqual(
    group.contacts
      .map((person) => [person.first_name, person.last_name, person.title, person.email])
      .sort((a, b) => a[0].localeCompare(b[0])),
    [
      ["Inés", "López", "", ""],
      ["Rosa", "Park", "MD", "rosa@willow.example"],
    ],
  );
});
