import type { Cell } from "../api";
import { Column } from "../import/cells";

type ColumnName = keyof typeof Column;

/** A sheet row of `width` cells from the cells named by column letter; the rest are empty. */
export function row(cells: Partial<Record<ColumnName, Cell>>, width = 14): Cell[] {
  const result: Cell[] = Array(width).fill(null);
  for (const [name, value] of Object.entries(cells)) result[Column[name as ColumnName]] = value;
  return result;
}
