import type { Cell, PracticeWithContacts, WorkbookSheet } from "../api";
import { Column, textAt } from "./cells";
import { runAtOnce, runInSlices, type Steps } from "../lib/slices";
import { splitLayoutSteps } from "./splitLayout";
import { stackedLayoutSteps } from "./stackedLayout";

/** One sheet of the chosen workbook as the dialog shows it. `error` is set only when the
 *  sheet could not be read. */
export interface SheetEntry {
  name: string;
  selected: boolean;
  practices: PracticeWithContacts[];
  error?: string;
}

/** A header row whose tenth cell names the contact ("Contact Name") marks the split-column
 *  layout; every other sheet is read as stacked. */
export function usesSplitLayout(rows: readonly (readonly Cell[])[]): boolean {
  const header = rows[0];
  return (
    header !== undefined &&
    header.length > Column.J &&
    textAt(header, Column.J).toLowerCase().includes("name")
  );
}

/** Reads one sheet; it starts ticked exactly when it holds at least one practice. */
function* sheetEntrySteps(sheet: WorkbookSheet): Steps<SheetEntry> {
  if (sheet.error !== undefined) {
    return { name: sheet.name, selected: false, practices: [], error: sheet.error };
  }
  try {
    const steps = usesSplitLayout(sheet.rows) ? splitLayoutSteps : stackedLayoutSteps;
    const practices = yield* steps(sheet.name, sheet.rows);
    return { name: sheet.name, selected: practices.length > 0, practices };
  } catch (error) {
    return { name: sheet.name, selected: false, practices: [], error: String(error) };
  }
}

export const readSheetEntry = (sheet: WorkbookSheet) => runAtOnce(sheetEntrySteps(sheet));

/** Reads every sheet of a workbook in slices, so that a large one never holds the page. */
export async function readSheetEntries(sheets: readonly WorkbookSheet[]): Promise<SheetEntry[]> {
  const entries: SheetEntry[] = [];
  for (const sheet of sheets) entries.push(await runInSlices(sheetEntrySteps(sheet)));
  return entries;
}
