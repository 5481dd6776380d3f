import type { Cell, PracticeWithContacts, WorkbookSheet } from "../api";
import { Column, textAt } from "./cells";
import { runAtOnce, type Steps } from "../lib/slices";
import { contactCount } from "./selection";
import { splitLayoutSteps } from "./splitLayout";
import { stackedLayoutSteps } from "./stackedLayout";

/** One sheet of the chosen file, read into practices with their contacts. `selected` is
 *  whether it starts ticked; `error` is set only when the sheet could not be read. */
export interface SheetRead {
  name: string;
  selected: boolean;
  practices: PracticeWithContacts[];
  error?: string;
}

/** One sheet as the dialog shows it: what was found in it, without the records themselves,
 *  which stay with whoever read the sheet until they are asked for. */
export interface SheetEntry {
  name: string;
  selected: boolean;
  practiceCount: number;
  contactCount: number;
  error?: string;
}

export function sheetEntryOf({ practices, ...sheet }: SheetRead): SheetEntry {
  return { ...sheet, practiceCount: practices.length, contactCount: contactCount(practices) };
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
export function* sheetSteps(sheet: WorkbookSheet): Steps<SheetRead> {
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

export const readSheet = (sheet: WorkbookSheet) => runAtOnce(sheetSteps(sheet));
