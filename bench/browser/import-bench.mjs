// Browser timing of a large import through the real dialog, reader and back end: a workbook of
// 10 sheets × 10,000 rows (split-column layout; 20,000 practices with 80,000 contacts) from the
// file chosen to the preview, and from the import button to "Import complete". Reported only.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { performance } from "node:perf_hooks";
import { workbookBytes } from "../../tests/e2e/fixtures/workbook.mjs";
import { openApp, startDevHost } from "../../tests/e2e/harness.mjs";

const SHEETS = 10;
const PRACTICES_PER_SHEET = 2000;
const CONTACTS_PER_PRACTICE = 4;

const header = [
  "Practice Name",
  "Type",
  "Veeva ID",
  "Phone",
  "Street",
  "City",
  "State",
  "Zip",
  "Emailed",
  "Contact Name",
  "Title",
  "Email",
  "Phone",
  "Notes",
];

function sheet(index) {
  const rows = [header];
  for (let p = 0; p < PRACTICES_PER_SHEET; p += 1) {
    const name = `Practice ${index}-${p}`;
    rows.push([name, "Pediatric", `VV-${p}`, 9145550000 + p, `${p} Main St`, "Rye", "NY", 10580]);
    for (let c = 0; c < CONTACTS_PER_PRACTICE; c += 1) {
      rows.push([
        null,
        null,
        null,
        null,
        null,
        null,
        null,
        null,
        c === 0 ? "Y" : null,
        `Person ${p}-${c} MD`,
        "MD",
        `person${index}.${p}.${c}@example.org`,
        9145551000 + c,
        "",
      ]);
    }
  }
  return { name: `Category ${index}`, rows: rows.slice(0, 10001) };
}

const host = await startDevHost();
const app = await openApp(host);
const folder = mkdtempSync(path.join(tmpdir(), "quorvel-import-bench-"));
try {
  const bytes = workbookBytes(Array.from({ length: SHEETS }, (_, index) => sheet(index)));
  // Chosen from a file on disk, as a person would: handing the bytes over the automation
  // protocol instead took longer than the preview itself and would be timed with it.
  const file = path.join(folder, "large.xlsx");
  writeFileSync(file, bytes);
  const { page } = app;
  await page.getByRole("button", { name: "Import", exact: true }).click();
  const dialog = page.getByRole("dialog");
  await dialog.getByText("Select Excel file").waitFor();

  const chosen = performance.now();
  await dialog.locator('input[type="file"]').setInputFiles(file);
  await dialog.getByText("Ready to import:").waitFor({ timeout: 300000 });
  const previewed = performance.now();
  await dialog.getByRole("button", { name: /^Import \d+ practices/ }).click();
  await dialog.getByText("Import complete").waitFor({ timeout: 300000 });
  const done = performance.now();

  const stats = await host.invoke("get_stats");
  console.log(`workbook: ${(bytes.length / 1048576).toFixed(1)} MiB, ${SHEETS} sheets`);
  console.log(`stored: ${stats.total_practices} practices, ${stats.total_contacts} contacts`);
  console.log(`file chosen -> preview:            ${(previewed - chosen).toFixed(0)} ms`);
  console.log(`import button -> "Import complete": ${(done - previewed).toFixed(0)} ms`);
  console.log(`whole import:                       ${(done - chosen).toFixed(0)} ms`);
} finally {
  await app.browser.close();
  await host.stop();
  rmSync(folder, { recursive: true, force: true });
}
