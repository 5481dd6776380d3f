// The split-column layout: practice rows fill columns A to H, contact rows columns I to N.
import type { Cell } from "../api";
import { Column, cellAt, textAt } from "./cells";
import { splitLayoutName } from "./names";
import { runAtOnce } from "../lib/slices";
import { practiceGroupSteps, type RowReading } from "./sheetGroups";

/** A cell that tells a practice row apart: white space counts, 0 and false do not. */
function holdsPracticeValue(cell: Cell): boolean {
  return cell !== null && cell !== "" && cell !== 0 && cell !== false;
}

function isPracticeRow(row: readonly Cell[]): boolean {
  return (
    textAt(row, Column.A) !== "" &&
    textAt(row, Column.J) === "" &&
    [Column.B, Column.C, Column.E, Column.F].some((column) =>
      holdsPracticeValue(cellAt(row, column)),
    )
  );
}

function readRow(row: readonly Cell[], groupOpen: boolean, category: string): RowReading {
  if (isPracticeRow(row)) {
    return {
      kind: "practice",
      practice: {
        name: textAt(row, Column.A),
        type_: textAt(row, Column.B),
        veeva_id: textAt(row, Column.C),
        phone: textAt(row, Column.D),
        street: textAt(row, Column.E),
        city: textAt(row, Column.F),
        state: textAt(row, Column.G),
        zip: textAt(row, Column.H),
        category,
        notes: "",
      },
    };
  }
  const personName = textAt(row, Column.J);
  if (!groupOpen || personName === "") return { kind: "skip" };
  return {
    kind: "contact",
    contact: {
      practice_id: 0,
      salutation: "",
      ...splitLayoutName(personName, textAt(row, Column.K)),
      email: textAt(row, Column.L),
      phone: textAt(row, Column.M),
      notes: textAt(row, Column.N),
      emailed: textAt(row, Column.I).toUpperCase() === "Y",
    },
  };
}

/** Reads a split-column sheet; every practice takes the sheet's name as its category. */
export const splitLayoutSteps = (category: string, rows: readonly (readonly Cell[])[]) =>
  practiceGroupSteps(rows, (row, groupOpen) => readRow(row, groupOpen, category));

export const readSplitLayoutSheet = (category: string, rows: readonly (readonly Cell[])[]) =>
  runAtOnce(splitLayoutSteps(category, rows));
