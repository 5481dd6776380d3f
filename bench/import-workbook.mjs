// The workbook the import benchmarks read: 10 sheets × 10,000 rows in the split-column layout
// (20,000 practices with 80,000 contacts), about 27 MB. The browser and the desktop benchmarks
// read the same one.
import { SPLIT_LAYOUT_HEADER, workbookBytes } from "../tests/e2e/fixtures/workbook.mjs";

export const SHEETS = 10;
const PRACTICES_PER_SHEET = 2000;
const CONTACTS_PER_PRACTICE = 4;

function sheet(index) {
  const rows = [SPLIT_LAYOUT_HEADER];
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

/** The workbook's bytes; with fewer `sheets`, the first of them only. */
export function importWorkbookBytes(sheets = SHEETS) {
  return workbookBytes(Array.from({ length: sheets }, (_, index) => sheet(index)));
}
