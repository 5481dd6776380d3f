// A one-row-per-person list in no fixed layout, read by the guesses of its columns, into a
// database that already holds one of its practices: the preview's counts, then the result.
import assert from "node:assert/strict";
import { Buffer } from "node:buffer";
import { after, before, test } from "node:test";
import { contact, openApp, practice, screenshotsAtBothSizes, startDevHost } from "./harness.mjs";
import { seriousViolations, settledAnimations } from "./axe.mjs";

let host;
let app;

before(async () => {
  host = await startDevHost();
  const id = await host.invoke("upsert_practice", {
    practice: practice({ name: "Acme Pediatrics", city: "Rye", category: "Pediatrician" }),
  });
  await host.invoke("upsert_contact", {
    contact: contact({
      practice_id: id,
      first_name: "Ann",
      last_name: "Lee",
      email: "ann@acme.com",
    }),
  });
  app = await openApp(host);
});

after(async () => {
  await app?.browser.close();
  await host?.stop();
});

test("a conference list adds its new practice and only the new people of a stored one", async () => {
  const { page } = app;
  const text = [
    "Full name,E-mail address,Clinic,City,Sent",
    "Annie Lee,ANN@acme.com,Acme Pediatrics,Rye,",
    "Bo Ray,bo@acme.com,Acme Pediatrics,Rye,Yes",
    "Cy Young,cy@birch.org,Birch Clinic,Greenwich,",
    "Di Ott,di@birch.org,birch clinic,Greenwich,\u2713",
  ].join("\n");
  await page.getByRole("button", { name: "Import", exact: true }).first().click();
  const dialog = page.getByRole("dialog");
  await dialog.locator('input[type="file"]').setInputFiles({
    name: "conference.csv",
    mimeType: "text/csv",
    buffer: Buffer.from(text, "utf8"),
  });

  await dialog.getByText("2 practices · 4 contacts", { exact: true }).waitFor();
  await dialog.getByText("Ready to import: 1 new practice · 3 contacts").waitFor();
  await dialog
    .getByText(
      "Stored already: 1 practice with new contacts · 0 practices with nothing new · 1 contact already there, left out",
    )
    .waitFor();
  await dialog.getByText("2 contacts will be marked as sent").waitFor();
  await dialog.getByRole("button", { name: "Show practices of conference" }).click();
  const list = dialog.getByRole("listitem");
  await list.nth(1).waitFor();
  assert.deepEqual(await list.allTextContents(), [
    "Acme PediatricsRyestored — 1 new contact",
    "Birch ClinicGreenwichnew · 2 contacts",
  ]);
  const firstRows = dialog.getByRole("table", { name: "How the first contacts are read" });
  await firstRows.getByRole("row").nth(4).waitFor();
  assert.deepEqual(await firstRows.getByRole("row").nth(2).allInnerTexts(), [
    "Acme Pediatrics\t\tBo\tRay\t",
  ]);
  await settledAnimations(page);
  assert.deepEqual(await seriousViolations(page), []);
  await screenshotsAtBothSizes(page, "mapped-import-preview");

  await dialog.getByRole("button", { name: "Import 2 practices" }).click();
  await dialog.getByText("3 contacts imported successfully.").waitFor();
  await dialog.getByText("1 stored practice gained new contacts.").waitFor();
  await dialog.getByRole("button", { name: "Done" }).click();
  await page.getByText("Imported 3 contacts").waitFor();

  const stored = await host.invoke("get_practices_with_contacts");
  assert.deepEqual(
    stored.map(({ practice: p, contacts }) => [
      p.name,
      p.city,
      p.category,
      contacts.map((c) => [c.first_name, c.last_name, c.email, c.emailed]),
    ]),
    [
      [
        "Acme Pediatrics",
        "Rye",
        "Pediatrician",
        [
          ["Ann", "Lee", "ann@acme.com", false],
          ["Bo", "Ray", "bo@acme.com", true],
        ],
      ],
      [
        "Birch Clinic",
        "Greenwich",
        "conference",
        [
          ["Di", "Ott", "di@birch.org", true],
          ["Cy", "Young", "cy@birch.org", false],
        ],
      ],
    ],
  );
});

test("the mapping step puts a list without a practice column into a chosen practice and remembers the columns", async () => {
  const { page } = app;
  await page.setViewportSize({ width: 1280, height: 800 });
  const file = (rows) => ({
    name: "booth.csv",
    mimeType: "text/csv",
    buffer: Buffer.from(["Name,E-Mail,Mobile,Met at", ...rows].join("\n"), "utf8"),
  });
  await page.getByRole("button", { name: "Import", exact: true }).first().click();
  const dialog = page.getByRole("dialog");
  await dialog
    .locator('input[type="file"]')
    .setInputFiles(file(["Eve Park,eve@x.org,555-0101,booth", "Bo Ray,bo@acme.com,,talk"]));
  await dialog.getByText("0 practices · 0 contacts", { exact: true }).waitFor();

  await dialog.getByRole("button", { name: "Choose columns of booth…" }).click();
  const notes = dialog.getByRole("combobox", { name: "Field of Met at" });
  await notes.waitFor();
  assert.equal(
    await dialog.getByRole("combobox", { name: "Field of Name" }).inputValue(),
    "full_name",
  );
  assert.equal(
    await dialog.getByRole("combobox", { name: "Field of E-Mail" }).inputValue(),
    "email",
  );
  assert.equal(await notes.inputValue(), "ignore");
  await dialog.getByText("eve@x.org · bo@acme.com").waitFor();
  const use = dialog.getByRole("button", { name: "Use these columns" });
  // Without a practice column the contacts wait for one.
  assert.equal(await use.isDisabled(), true);
  await notes.selectOption("contact_notes");
  await dialog.getByLabel("Put them all in…").fill("Acme Pediatrics");
  await dialog.getByRole("button", { name: "Use these columns", disabled: false }).waitFor();
  await settledAnimations(page);
  assert.deepEqual(await seriousViolations(page), []);
  await screenshotsAtBothSizes(page, "import-mapping-step");
  await use.click();

  await dialog.getByText("1 practice · 2 contacts", { exact: true }).waitFor();
  await dialog.getByText("Ready to import: 0 new practices · 1 contact").waitFor();
  await dialog
    .getByText(
      "Stored already: 1 practice with new contacts · 0 practices with nothing new · 1 contact already there, left out",
    )
    .waitFor();
  await dialog.getByRole("button", { name: "Import 1 practice" }).click();
  await dialog.getByText("1 contact imported successfully.").waitFor();
  await dialog.getByRole("button", { name: "Done" }).click();
  await dialog.waitFor({ state: "detached" });
  const [acme] = await host.invoke("get_practices_with_contacts");
  assert.deepEqual(
    acme.contacts.map((c) => [c.first_name, c.last_name, c.phone, c.notes]),
    [
      ["Ann", "Lee", "", ""],
      ["Eve", "Park", "555-0101", "booth"],
      ["Bo", "Ray", "", ""],
    ],
  );

  // The next file with these headers starts from the columns chosen.
  await page.getByRole("button", { name: "Import", exact: true }).first().click();
  await dialog.locator('input[type="file"]').setInputFiles(file(["Cy Ng,cy@x.org,,dinner"]));
  await dialog.getByRole("button", { name: "Choose columns of booth…" }).click();
  await dialog
    .getByText("These are the columns you chose for a file with the same headers.")
    .waitFor();
  assert.equal(
    await dialog.getByRole("combobox", { name: "Field of Met at" }).inputValue(),
    "contact_notes",
  );
  await dialog.getByRole("button", { name: "Back" }).click();
  await dialog.getByRole("button", { name: "Cancel" }).click();
  await dialog.waitFor({ state: "detached" });
});
