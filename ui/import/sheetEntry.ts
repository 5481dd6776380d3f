import type { Cell, PracticeWithContacts, WorkbookSheet } from "../api";
import { Column, textAt } from "./cells";
import { readSplitLayoutSheet } from "./splitLayout";
import { readStackedLayoutSheet } from "./stackedLayout";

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
export function readSheetEntry(sheet: WorkbookSheet): SheetEntry {
  if (sheet.error !== undefined) {
    return { name: sheet.name, selected: false, practices: [], error: sheet.error };
  }
  try {
    const read = usesSplitLayout(sheet.rows) ? readSplitLayoutSheet : readStackedLayoutSheet;
    const practices = read(sheet.name, sheet.rows);
    return { name: sheet.name, selected: practices.length > 0, practices };
  } catch (error) {
    return { name: sheet.name, selected: false, practices: [], error: String(error) };
  }
}
