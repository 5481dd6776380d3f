// The stacked layout: a practice row with its name in capitals, then its contacts below it in
// the same columns.
import type { Cell } from "../api";
import { Column, textAt } from "./cells";
import { stackedLayoutName } from "./names";
import { runAtOnce } from "../lib/slices";
import { practiceGroupSteps, type RowReading } from "./sheetGroups";

function isPracticeName(text: string): boolean {
  return text.toUpperCase() === text && Array.from(text).length > 3;
}

function readRow(row: readonly Cell[], groupOpen: boolean, category: string): RowReading {
  const name = textAt(row, Column.A);
  if (name === "") return { kind: "skip" };
  const street = textAt(row, Column.D);
  if (isPracticeName(name) && street !== "") {
    return {
      kind: "practice",
      practice: {
        name,
        type_: "",
        veeva_id: "",
        phone: textAt(row, Column.C),
        street,
        city: textAt(row, Column.E),
        state: textAt(row, Column.F),
        zip: textAt(row, Column.G),
        category,
        notes: textAt(row, Column.K),
      },
    };
  }
  if (!groupOpen) return { kind: "skip" };
  return {
    kind: "contact",
    contact: {
      practice_id: 0,
      salutation: "",
      ...stackedLayoutName(name, textAt(row, Column.B)),
      email: textAt(row, Column.J),
      phone: textAt(row, Column.C),
      notes: "",
      emailed: false,
    },
  };
}

/** Reads a stacked sheet; every practice takes the sheet's name as its category. */
export const stackedLayoutSteps = (category: string, rows: readonly (readonly Cell[])[]) =>
  practiceGroupSteps(rows, (row, groupOpen) => readRow(row, groupOpen, category));

export const readStackedLayoutSheet = (category: string, rows: readonly (readonly Cell[])[]) =>
  runAtOnce(stackedLayoutSteps(category, rows));
