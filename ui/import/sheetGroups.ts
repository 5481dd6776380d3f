import type { Cell, Contact, Practice, PracticeWithContacts } from "../api";
import { runAtOnce, type Steps } from "../lib/slices";
import { isBlankRow } from "./cells";

// Rows read between two chances for the page to paint.
const ROWS_PER_STEP = 256;

/** What one data row of a sheet is, as a layout reads it. */
export type RowReading =
  | { kind: "practice"; practice: Practice }
  | { kind: "contact"; contact: Contact }
  | { kind: "skip" };

/** Walks a sheet's data rows (all but the first) in order: a practice row opens a new group,
 *  a contact row joins the open one. `readRow` is told whether a group is open. */
export function* practiceGroupSteps(
  rows: readonly (readonly Cell[])[],
  readRow: (row: readonly Cell[], groupOpen: boolean) => RowReading,
): Steps<PracticeWithContacts[]> {
  const groups: PracticeWithContacts[] = [];
  let current: PracticeWithContacts | undefined;
  for (let index = 1; index < rows.length; index++) {
    if (index % ROWS_PER_STEP === 0) yield;
    const row = rows[index];
    if (isBlankRow(row)) continue;
    const reading = readRow(row, current !== undefined);
    if (reading.kind === "practice") {
      current = { practice: reading.practice, contacts: [] };
      groups.push(current);
    } else if (reading.kind === "contact" && current !== undefined) {
      current.contacts.push(reading.contact);
    }
  }
  return groups.filter((group) => group.practice.name !== "");
}

export const readPracticeGroups = (
  rows: readonly (readonly Cell[])[],
  readRow: (row: readonly Cell[], groupOpen: boolean) => RowReading,
) => runAtOnce(practiceGroupSteps(rows, readRow));
