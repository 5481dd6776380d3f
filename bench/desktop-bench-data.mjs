// The desktop page benchmark's data, made by the same code as the browser benchmarks':
//   node bench/desktop-bench-data.mjs workbook FILE [SHEETS]   writes the import workbook, or its
//                                                      first SHEETS sheets, to FILE
//   node bench/desktop-bench-data.mjs contacts-sql    prints the SQL that stores the contacts
import { writeFileSync } from "node:fs";
import { seedSql } from "./contacts-sql.mjs";
import { importWorkbookBytes } from "./import-workbook.mjs";

const [what, file, sheets] = process.argv.slice(2);
if (what === "workbook" && file) {
  writeFileSync(file, sheets ? importWorkbookBytes(Number(sheets)) : importWorkbookBytes());
} else if (what === "contacts-sql") {
  process.stdout.write(seedSql());
} else {
  console.error("usage: desktop-bench-data.mjs workbook FILE [SHEETS] | contacts-sql");
  process.exitCode = 2;
}
