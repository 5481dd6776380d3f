import type { Cell } from "../api";

/** Column positions, counted from the first column of the sheet's used range. */
export const Column = {
  A: 0,
  B: 1,
  C: 2,
  D: 3,
  E: 4,
  F: 5,
  G: 6,
  H: 7,
  I: 8,
  J: 9,
  K: 10,
  L: 11,
  M: 12,
  N: 13,
} as const;

/** The cell at a position; a row that stops short of it reads as empty there. */
export function cellAt(row: readonly Cell[], column: number): Cell {
  return row[column] ?? null;
}

/** A cell as trimmed text. Numbers keep their shortest decimal form, so a ZIP code stored as a
 *  number has already lost its leading zeros; booleans read "true" and "false". */
export function cellText(cell: Cell): string {
  return cell === null ? "" : String(cell).trim();
}

export function textAt(row: readonly Cell[], column: number): string {
  return cellText(cellAt(row, column));
}

export function isBlankRow(row: readonly Cell[]): boolean {
  return row.every((cell) => cell === null || cell === "");
}
