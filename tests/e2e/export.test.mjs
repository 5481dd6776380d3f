// Exports through the real page and back end: the workbook that the import reads back, and
// the CSV file of the flat list as shown.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, test } from "node:test";
import { contact, openApp, practice, screenshot, startDevHost } from "./harness.mjs";

const PRACTICES = 1000;
const CONTACTS_EACH = 5;
const CATEGORIES = ["Pediatrics", "Família, Médica", ""];

/** Text with an accent, a comma, both quotes and a line break, distinct for each `n`. */
const awkward = (label, n) => `${label} ${n}, «Ünïcode» "quoted"\nsecond line 'end'`;

function seedPractices() {
  return Array.from({ length: PRACTICES }, (_, n) => ({
    practice: practice({
      name: awkward("Clínica", n),
      type_: awkward("Type", n),
      veeva_id: `V-${n}, "x"`,
      phone: `0${n}, ext "2"`,
      street: awkward("Street", n),
      city: awkward("Malmö", n),
      state: `S,"${n}"`,
      zip: `0${n}\n`.trim(),
      category: CATEGORIES[n % CATEGORIES.length],
      notes: awkward("Practice notes", n),
    }),
    contacts: Array.from({ length: CONTACTS_EACH }, (_, k) =>
      contact({
        // The layout carries a person's name as one text split at its last space: the first
        // name may have spaces, the last name none.
        first_name: `Zoë "Z" María${n}`,
        last_name: `O'Brien-Ñúñez${k}`,
        title: k === 0 ? "" : `MD, "${k}"`,
        email: `zoe.${n}.${k}@exämple.org`,
        phone: `+46 (0)${n}-${k}, "mobile"`,
        notes: awkward("Contact notes", n * 10 + k),
        emailed: k % 2 === 0,
      }),
    ),
  }));
}

/** What the workbook layout carries of every practice and contact, in a stable order. */
async function carried(host) {
  const groups = await host.invoke("get_practices_with_contacts");
  return groups
    .map(({ practice: stored, contacts }) => ({
      practice: [
        stored.name,
        stored.type_,
        stored.veeva_id,
        stored.phone,
        stored.street,
        stored.city,
        stored.state,
        stored.zip,
        stored.category || "Uncategorized",
      ],
      contacts: contacts
        .map((person) => [
          person.first_name,
          person.last_name,
          person.title,
          person.email,
          person.phone,
          person.notes,
          person.emailed,
        ])
        .sort((a, b) => a.join().localeCompare(b.join())),
    }))
    .sort((a, b) => a.practice[0].localeCompare(b.practice[0]));
}

async function exportFrom(page, item) {
  await page.getByRole("button", { name: "Export" }).click();
  const [download] = await Promise.all([
    page.waitForEvent("download"),
    page.getByRole("menuitem", { name: item }).click(),
  ]);
  return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
}

let source;
let app;

before(async () => {
  source = await startDevHost();
  await source.invoke("import_contacts", { practices: seedPractices() });
  app = await openApp(source);
});

after(async () => {
  await app?.browser.close();
  await source?.stop();
});

test("a workbook export imported into an empty database gives back the same records", async () => {
  const { page } = app;
  const file = await exportFrom(page, "Workbook of all contacts (.xlsx)");
  assert.match(file.name, /^Quorvel contacts \d{4}-\d{2}-\d{2}\.xlsx$/);
  await page.getByText(`Exported 5,000 contacts to ${file.name} in your downloads`).waitFor();

  const target = await startDevHost();
  const copy = await openApp(target);
  try {
    await copy.page.getByRole("button", { name: "Import", exact: true }).first().click();
    const dialog = copy.page.getByRole("dialog");
    await dialog.locator('input[type="file"]').setInputFiles({
      name: file.name,
      mimeType: "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
      buffer: file.bytes,
    });
    await dialog.getByText("Ready to import:").waitFor({ timeout: 60000 });
    await dialog
      .getByRole("button", { name: `Import ${PRACTICES.toLocaleString("en-US")} practices` })
      .click();
    await dialog.getByText("5,000 contacts imported successfully.").waitFor({ timeout: 60000 });
    assert.deepEqual(await carried(target), await carried(source));
  } finally {
    await copy.browser.close();
    await target.stop();
  }
});

test("the CSV export holds the flat list as filtered and sorted", async () => {
  const { page } = app;
  await page.getByRole("button", { name: "Flat" }).click();
  await page.getByPlaceholder(/search/i).fill("María123");
  // Descending by e-mail: a sort the stored order does not have.
  await page.getByRole("button", { name: "Email", exact: true }).click();
  await page.getByRole("button", { name: "Email", exact: true }).click();
  const shown = await page
    .locator("tbody tr")
    .evaluateAll((rows) => rows.map((row) => row.textContent.match(/zoe\.\d+\.\d@/)?.[0]));
  assert.deepEqual(
    shown,
    [4, 3, 2, 1, 0].map((k) => `zoe.123.${k}@`),
  );
  await screenshot(page, "export-csv-flat-list");

  const file = await exportFrom(page, "This list as CSV (.csv)");
  assert.match(file.name, /^Quorvel contacts \d{4}-\d{2}-\d{2}\.csv$/);
  const text = file.bytes.toString("utf8");
  assert.ok(
    text.startsWith("\uFEFFSalutation,First Name,Last Name,Title,Email,"),
    text.slice(0, 80),
  );
  const emails = [...text.matchAll(/zoe\.\d+\.\d@/g)].map((match) => match[0]);
  assert.deepEqual(emails, shown);
  assert.ok(text.includes(`"Contact notes 1234, «Ünïcode» ""quoted""\nsecond line 'end'"`));
  // Each row also carries its practice's street and zip and its last e-mail.
  assert.match(text.slice(0, text.indexOf("\r\n")), /,Sent,Notes,Street,Zip,Last E-mailed$/);
  const [first] = (await source.invoke("get_contacts")).filter((c) => c.email.startsWith(shown[0]));
  const [practice] = (await source.invoke("get_practices")).filter(
    (p) => p.id === first.practice_id,
  );
  assert.ok(text.includes(`,${practice.zip},${first.last_emailed_at ?? ""}\r\n`), practice.zip);
});

test("the vCard export holds the flat list's contacts as shown, a card each", async () => {
  const { page } = app;
  await page.getByRole("button", { name: "Flat", exact: true }).click();
  await page.getByPlaceholder(/search/i).fill("María123");
  await page.getByText("zoe.124.0@exämple.org").waitFor({ state: "detached" });
  await page.getByText("zoe.123.0@exämple.org").waitFor();
  const shown = await page
    .locator("tbody tr")
    .evaluateAll((rows) => rows.map((row) => row.textContent.match(/zoe\.\d+\.\d@/)?.[0]));

  const file = await exportFrom(page, "This list as vCard (.vcf)");
  assert.match(file.name, /^Quorvel contacts \d{4}-\d{2}-\d{2}\.vcf$/);
  await page.getByText(`Exported 5 contacts to ${file.name} in your downloads`).waitFor();
  const text = file.bytes.toString("utf8");
  assert.equal(text.match(/BEGIN:VCARD\r\nVERSION:4\.0\r\n/g).length, 5);
  assert.ok(!/[^\r]\n/.test(text), "every line ends in CRLF");
  const unfolded = text.replace(/\r\n /g, "");
  const emails = [...unfolded.matchAll(/^EMAIL:(zoe\.\d+\.\d@)/gm)].map((match) => match[1]);
  assert.deepEqual(emails, shown);
  assert.ok(
    unfolded.includes("\r\nORG:Clínica 123\\, «Ünïcode» \"quoted\"\\nsecond line 'end'\r\n"),
  );
  assert.ok(
    unfolded.includes('\r\nN:O\'Brien-Ñúñez0;Zoë "Z" María123;;;\r\n'),
    unfolded.slice(0, 400),
  );
});

test("the timeline export holds the practices the page shows, flat or grouped", async () => {
  const { page } = app;
  const practices = await source.invoke("get_practices");
  const numbered = (n) => practices.find((p) => p.name.startsWith(`Clínica ${n},`));
  for (const n of [123, 124]) {
    await source.invoke("log_activity", {
      activity: {
        practice_id: numbered(n).id,
        kind: "visit",
        at: "2026-12-01T10:00",
        outcome: "Seen",
        contact_ids: [],
        note: `Timeline note ${n}`,
      },
    });
  }
  await page.reload();
  for (const view of ["Flat", "Grouped"]) {
    await page.getByRole("button", { name: view, exact: true }).click();
    await page.getByPlaceholder(/search/i).fill("María123");
    await page.getByText("zoe.123.0@exämple.org").waitFor();
    await page.getByText("zoe.124.0@exämple.org").waitFor({ state: "detached" });
    if (view === "Grouped") {
      // The menu at the smallest window, with every item in reach.
      await page.setViewportSize({ width: 900, height: 600 });
      await page.getByRole("button", { name: "Export" }).click();
      await page.getByRole("menuitem", { name: "Timeline of the shown practices (CSV)" }).waitFor();
      await screenshot(page, "export-menu-900x600");
      await page.keyboard.press("Escape");
    }
    const file = await exportFrom(page, "Timeline of the shown practices (CSV)");
    assert.match(file.name, /^Quorvel timeline \d{4}-\d{2}-\d{2}\.csv$/);
    const text = file.bytes.toString("utf8");
    assert.ok(text.includes("Timeline note 123"), `${view}: ${text.slice(0, 300)}`);
    assert.ok(!text.includes("Timeline note 124"), view);
    await page
      .getByText(`Exported the timelines of 1 practice to ${file.name} in your downloads`)
      .first()
      .waitFor();
  }
  await page.setViewportSize({ width: 1200, height: 800 });
});
