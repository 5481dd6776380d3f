// Importing a workbook through the real dialog, reader and back end.
import assert from "node:assert/strict";
import { Buffer } from "node:buffer";
import { after, before, test } from "node:test";
import { SPLIT_LAYOUT_HEADER, workbookBytes } from "./fixtures/workbook.mjs";
import {
  contact,
  openApp,
  practice,
  sampleFile,
  screenshot,
  screenshotsAtBothSizes,
  startDevHost,
} from "./harness.mjs";

/** A row of `width` cells from the cells named by column letter; the others empty. */
function row(cells, width) {
  const result = Array(width).fill(null);
  for (const [letter, value] of Object.entries(cells)) result[letter.charCodeAt(0) - 65] = value;
  return result;
}

const splitSheet = {
  name: "Pediatrician",
  rows: [
    SPLIT_LAYOUT_HEADER,
    row({ A: "Acme Pediatrics", B: "Pediatric", E: "1 Main St", F: "Rye", G: "NY" }, 14),
    row({ I: "Y", J: "File Only Contact", L: "file@example.org" }, 14),
    row({}, 14),
    row(
      {
        A: "Birch Pediatrics",
        B: "Pediatric",
        C: "VV-1002",
        D: 9145550100,
        E: "2 Oak St",
        F: "Greenwich",
        G: "CT",
        H: 6830,
      },
      14,
    ),
    row(
      { I: " y ", J: "Jane Smith MD", L: "jsmith@example.org", M: 9145551038, N: "mornings" },
      14,
    ),
    row({ I: "Yes", J: "Ann Williams MS", L: "awilliams@example.org" }, 14),
  ],
};

const stackedSheet = {
  name: "Family Medicine",
  rows: [
    row({ A: "Name", B: "Title", C: "Phone", D: "Street", E: "City", J: "Email", K: "Notes" }, 11),
    row(
      {
        A: "CEDAR FAMILY HEALTH",
        C: "(203) 555-0100",
        D: "5 Elm St",
        E: "Stamford",
        F: "CT",
        G: 6901,
        K: "Walk-ins Friday",
      },
      11,
    ),
    row({ A: "Li Wong RN", C: 2035550111, J: "lwong@example.org" }, 11),
    row({ A: "Smith, Jane", B: "NP" }, 11),
  ],
};

const workbook = {
  name: "practices.xlsx",
  mimeType: "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
  buffer: workbookBytes([splitSheet, stackedSheet]),
};

let host;
let app;

before(async () => {
  host = await startDevHost();
  const id = await host.invoke("upsert_practice", {
    practice: practice({ name: " acme pediatrics", category: "Pediatrician" }),
  });
  await host.invoke("upsert_contact", {
    contact: contact({ practice_id: id, first_name: "Stored", last_name: "Contact" }),
  });
  app = await openApp(host);
});

after(async () => {
  await app?.browser.close();
  await host?.stop();
});

async function openImportDialog() {
  const { page } = app;
  await page.getByRole("button", { name: "Import", exact: true }).click();
  const dialog = page.getByRole("dialog");
  await dialog.getByText("Select Excel file").waitFor();
  return dialog;
}

async function storedPractices() {
  const groups = await host.invoke("get_practices_with_contacts");
  return groups.map(({ practice: stored, contacts }) => ({
    name: stored.name,
    category: stored.category,
    phone: stored.phone,
    zip: stored.zip,
    notes: stored.notes,
    contacts: contacts.map((person) => [
      person.first_name,
      person.last_name,
      person.title,
      person.phone,
      person.emailed,
    ]),
  }));
}

const unreadableFiles = [
  {
    file: {
      name: "broken.xlsx",
      mimeType: "application/octet-stream",
      buffer: Buffer.from("this is not a workbook"),
    },
    message: "The file is not an Excel workbook (.xlsx or .xlsm).",
  },
  {
    // The sample workbook encrypted with a password, as Excel does it (agile encryption).
    file: sampleFile("password-protected.xlsx"),
    message:
      "The file is password-protected or in the old Excel 97-2003 format; save it as an " +
      ".xlsx workbook without a password and try again.",
  },
];

test("a file that cannot be read says why under Browse… and another one can be chosen", async () => {
  const { page } = app;
  const dialog = await openImportDialog();
  const before = await storedPractices();
  const fileField = dialog.locator('input[type="file"]');
  const browse = dialog.getByRole("button", { name: "Browse…" });
  for (const { file, message } of unreadableFiles) {
    await fileField.setInputFiles(file);
    const alert = dialog.getByRole("alert");
    await alert.getByText(message, { exact: true }).waitFor();
    await dialog.getByText("Select Excel file").waitFor();
    const [alertBox, browseBox] = [await alert.boundingBox(), await browse.boundingBox()];
    assert.ok(
      alertBox.y >= browseBox.y + browseBox.height,
      `${file.name}: the message is not under Browse…`,
    );
    assert.equal(
      await alert.evaluate((element) => getComputedStyle(element).color),
      "rgb(240, 96, 96)",
      `${file.name}: the message is not in the danger colour`,
    );
  }
  await screenshot(page, "import-unreadable-file");
  assert.deepEqual(await storedPractices(), before);

  await fileField.setInputFiles(sampleFile("sample-workbook.xlsx"));
  await dialog.getByText("12 practices · 25 contacts").waitFor();
  assert.equal(await dialog.getByRole("alert").count(), 0);
  await dialog.getByRole("button", { name: "Cancel" }).click();
  await dialog.waitFor({ state: "detached" });
  assert.deepEqual(await storedPractices(), before);
});

test("imports both layouts, adding only its new contacts to the stored practice", async () => {
  const { page } = app;
  const dialog = await openImportDialog();
  await dialog.locator('input[type="file"]').setInputFiles(workbook);

  await dialog.getByText("practices.xlsx").waitFor();
  await dialog.getByText("2 practices · 3 contacts").waitFor();
  await dialog.getByText("1 practice · 2 contacts").waitFor();
  // The counts say what the import will do: the stored practice is not stored again.
  await dialog.getByText("Ready to import: 2 new practices · 5 contacts").waitFor();
  await dialog
    .getByText(
      "Stored already: 1 practice with new contacts · 0 practices with nothing new · 0 contacts already there, left out",
    )
    .waitFor();
  await dialog.getByText("2 contacts will be marked as sent").waitFor();
  const fill = dialog.getByRole("checkbox", { name: /^Fill empty fields/ });
  assert.equal(await fill.isChecked(), false);
  // The first contacts as a letter will call them.
  const firstRows = dialog.getByRole("table", { name: "How the first contacts are read" });
  await firstRows.getByRole("row").nth(5).waitFor();
  assert.deepEqual(await firstRows.getByRole("row").nth(4).allInnerTexts(), [
    "CEDAR FAMILY HEALTH\t\tLi\tWong\tRN",
  ]);

  await dialog.getByRole("button", { name: "Show practices of Pediatrician" }).click();
  const list = dialog.getByRole("listitem");
  // The list is asked of the reader that holds the sheets, a moment after it opens.
  await list.nth(1).waitFor();
  assert.deepEqual(await list.allTextContents(), [
    "Acme PediatricsRye, NYstored — 1 new contact",
    "Birch PediatricsGreenwich, CTnew · 2 contacts",
  ]);

  await dialog.getByRole("checkbox").nth(1).uncheck();
  await dialog.getByText("Ready to import: 1 new practice · 3 contacts").waitFor();
  await dialog.getByRole("checkbox").nth(1).check();
  await dialog.getByText("Ready to import: 2 new practices · 5 contacts").waitFor();
  await screenshot(page, "import-preview");
  await screenshotsAtBothSizes(page, "import-preview-stored");

  // A failed import call keeps the preview so the user can try again.
  await page.route("**/invoke/host.import_preview", (route) =>
    route.fulfill({ status: 400, contentType: "application/json", body: '"disk I/O error"' }),
  );
  const failure = page.waitForEvent("console", {
    predicate: (message) => message.text().startsWith("Import failed"),
  });
  await dialog.getByRole("button", { name: "Import 3 practices" }).click();
  assert.match((await failure).text(), /disk I\/O error/);
  const importButton = dialog.getByRole("button", { name: "Import 3 practices" });
  await importButton.waitFor();
  assert.ok(await importButton.isEnabled());
  await page.unroute("**/invoke/host.import_preview");

  await dialog.getByRole("button", { name: "Import 3 practices" }).click();
  await dialog.getByText("Import complete").waitFor();
  await dialog.getByText("5 contacts imported successfully.").waitFor();
  await dialog.getByText("1 stored practice gained new contacts.").waitFor();
  await dialog.getByRole("button", { name: "Done" }).click();
  await page.getByText("Imported 5 contacts").waitFor();
  await dialog.waitFor({ state: "detached" });

  assert.deepEqual(await storedPractices(), [
    {
      name: " acme pediatrics",
      category: "Pediatrician",
      phone: "",
      zip: "",
      notes: "",
      contacts: [
        ["File Only", "Contact", "", "", true],
        ["Stored", "Contact", "", "", false],
      ],
    },
    {
      name: "Birch Pediatrics",
      category: "Pediatrician",
      phone: "9145550100",
      zip: "6830",
      notes: "",
      contacts: [
        ["Jane", "Smith", "MD", "9145551038", true],
        ["Ann", "Williams", "MS", "", false],
      ],
    },
    {
      name: "CEDAR FAMILY HEALTH",
      category: "Family Medicine",
      phone: "(203) 555-0100",
      zip: "6901",
      notes: "Walk-ins Friday",
      contacts: [
        ["Smith", "", "NP", "", false],
        ["Li", "Wong", "RN", "2035550111", false],
      ],
    },
  ]);
});

test("the same file again finds nothing new and sends nothing", async () => {
  const { page } = app;
  const storedBefore = await storedPractices();
  const dialog = await openImportDialog();
  await dialog.locator('input[type="file"]').setInputFiles(workbook);
  await dialog.getByRole("button", { name: "Import 3 practices" }).click();
  await dialog.getByText("Nothing new to import").waitFor();
  await dialog.getByText("Everyone in the file is already in your database.").waitFor();
  await screenshot(page, "import-nothing-new");
  await dialog.getByRole("button", { name: "Close" }).click();
  await dialog.waitFor({ state: "detached" });
  assert.deepEqual(await storedPractices(), storedBefore);
});

test("the sample workbook shows what each of its sheets holds, saved as .xlsx, .ods or .xls", async () => {
  // sample-workbook.ods and .xls are the .xlsx saved by LibreOffice Calc.
  for (const file of ["sample-workbook.xlsx", "sample-workbook.ods", "sample-workbook.xls"]) {
    const dialog = await openImportDialog();
    await dialog.locator('input[type="file"]').setInputFiles(sampleFile(file));
    await dialog.getByText("12 practices · 25 contacts").waitFor();
    await dialog.getByText("8 practices · 16 contacts").waitFor();
    await dialog.getByRole("button", { name: "Cancel" }).click();
    await dialog.waitFor({ state: "detached" });
  }
});

test("however Import complete is closed, the page shows what was imported", async () => {
  const { page } = app;
  const closings = [
    ["Escape", () => page.keyboard.press("Escape")],
    ["the cross", (dialog) => dialog.getByRole("button", { name: "Close" }).click()],
  ];
  for (const [how, close] of closings) {
    for (const { id } of await host.invoke("get_practices")) {
      await host.invoke("delete_practice", { id });
    }
    await page.goto(host.url);
    await page.getByRole("region", { name: "Welcome" }).waitFor();
    const dialog = await openImportDialog();
    await dialog.locator('input[type="file"]').setInputFiles(sampleFile("sample-workbook.xlsx"));
    await dialog.getByRole("button", { name: /^Import \d+ practices$/ }).click();
    await dialog.getByText("Import complete").waitFor();
    await close(dialog);
    await dialog.waitFor({ state: "detached" });
    await page.getByText(/^Imported \d+ contacts$/).waitFor();
    await page.getByRole("region", { name: "Welcome" }).waitFor({ state: "detached" });
    assert.equal(
      await page.locator("h1 + p").innerText(),
      "10 sent · 32 with email · 41 total",
      how,
    );
  }
});

test("one practice and one contact are counted in the singular", async () => {
  const { page } = app;
  const single = {
    name: "single.xlsx",
    mimeType: "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
    buffer: workbookBytes([
      {
        name: "Dermatology",
        rows: [
          SPLIT_LAYOUT_HEADER,
          row({ A: "Solo Skin Care", B: "Derm", F: "Rye" }, 14),
          row({ J: "Una Only", L: "una@example.org" }, 14),
        ],
      },
    ]),
  };
  const dialog = await openImportDialog();
  await dialog.locator('input[type="file"]').setInputFiles(single);
  await dialog.getByText("1 practice · 1 contact", { exact: true }).waitFor();
  await dialog.getByText("Ready to import: 1 new practice · 1 contact", { exact: true }).waitFor();
  await dialog.getByRole("button", { name: "Import 1 practice", exact: true }).click();
  await dialog.getByText("1 contact imported successfully.").waitFor();
  await dialog.getByRole("button", { name: "Done" }).click();
  await page.getByText("Imported 1 contact", { exact: true }).waitFor();
});

test("once a file is chosen, Enter imports it and Enter again closes the dialog", async () => {
  const { page } = app;
  for (const { id } of await host.invoke("get_practices")) {
    await host.invoke("delete_practice", { id });
  }
  await page.goto(host.url);
  const dialog = await openImportDialog();
  await dialog.locator('input[type="file"]').setInputFiles(sampleFile("sample-workbook.xlsx"));
  const importButton = dialog.getByRole("button", { name: /^Import \d+ practices$/ });
  await importButton.waitFor();
  await eventuallyFocused(importButton);
  await page.keyboard.press("Enter");
  const done = dialog.getByRole("button", { name: "Done" });
  await done.waitFor();
  await eventuallyFocused(done);
  await page.keyboard.press("Enter");
  await dialog.waitFor({ state: "detached" });
  assert.equal((await host.invoke("get_stats")).total_contacts, 41);
});

/** Waits until `locator` holds the keyboard focus. */
async function eventuallyFocused(locator) {
  await locator
    .page()
    .waitForFunction(
      (element) => element === document.activeElement,
      await locator.elementHandle(),
    );
}

test("a contact the workbook marks sent is dated at the import: its panel says marked sent by import", async () => {
  const { page } = app;
  for (const { id } of await host.invoke("get_practices")) {
    await host.invoke("delete_practice", { id });
  }
  const started = new Date().toISOString().slice(0, 19);
  await page.goto(host.url);
  const dialog = await openImportDialog();
  await dialog.locator('input[type="file"]').setInputFiles(sampleFile("sample-workbook.xlsx"));
  await dialog.getByRole("button", { name: /^Import \d+ practices$/ }).click();
  await dialog.getByRole("button", { name: "Done" }).click();
  await dialog.waitFor({ state: "detached" });

  const contacts = await host.invoke("get_contacts");
  const sent = contacts.filter((person) => person.emailed);
  assert.ok(sent.length > 0, "the sample marks some contacts sent");
  for (const person of contacts) {
    if (person.emailed) assert.ok(person.last_emailed_at.slice(0, 19) >= started, person.last_name);
    else assert.equal(person.last_emailed_at, null, person.last_name);
  }
  // Found by its e-mail address, so one that has one.
  const first = sent.find((person) => person.email !== "");
  const name = [first.first_name, first.last_name].join(" ");
  await page.getByPlaceholder(/^Search/).fill(first.email);
  await page
    .getByRole("button", { name: new RegExp(`${name}$`) })
    .first()
    .click();
  const panel = page.getByRole("dialog", { name: new RegExp(name) });
  await panel.getByText("Marked sent by import").waitFor();
  await screenshot(page, "import-marked-sent-panel");
});
