// Sorting rules of the flat contacts table, on top of TanStack Table's sorted row model.
import {
  sortFn_alphanumeric,
  sortFn_basic,
  sortFn_text,
  type Row,
  type RowData,
  type SortingState,
  type TableFeatures,
} from "@tanstack/react-table";
import { naturalKey } from "./naturalKey";

/** Compares two rows by one column, the way TanStack's built-in sort functions do. */
type RowComparison = typeof sortFn_basic;

/**
 * The comparison for one column, chosen from its values in every listed row, so the same
 * names always sort the same way whatever the number of rows: text with a digit anywhere
 * gives natural order ignoring case, other text plain order ignoring case, anything else
 * (the sent flag) compares as it is, not sent before sent.
 */
export function chooseComparison(values: Iterable<unknown>): RowComparison {
  let sawText = false;
  for (const value of values) {
    if (typeof value !== "string") continue;
    if (/[0-9]/.test(value)) return sortFn_alphanumeric;
    sawText = true;
  }
  return sawText ? sortFn_text : sortFn_basic;
}

/** A column's comparison for one list, with each listed row's value as the comparison reads
 *  it, by the row's index: lower-cased text, in natural order as its key. */
interface ColumnOrder {
  compare: (a: unknown, b: unknown) => number;
  keys: unknown[];
}

// Each comparison chooseComparison gives compares the two values alone; natural order
// compares keys made once per row.
const compareKeys = sortFn_text.sort as ColumnOrder["compare"];

function columnOrder<TFeatures extends TableFeatures, TData extends RowData>(
  listed: readonly Row<TFeatures, TData>[],
  columnId: string,
): ColumnOrder {
  const comparison = chooseComparison(listed.map((row) => row.getValue(columnId)));
  const resolve = comparison.resolveDataValue ?? ((value: unknown) => value);
  const natural = comparison === sortFn_alphanumeric;
  const keys: unknown[] = [];
  for (const row of listed) {
    const value = resolve(row.getValue(columnId));
    keys[row.index] = natural ? naturalKey(value as string) : value;
  }
  return { compare: natural ? compareKeys : (comparison.sort as ColumnOrder["compare"]), keys };
}

const orders = new WeakMap<readonly unknown[], Map<string, ColumnOrder>>();

// The rows each table lists, as its listing last gave them: asking the table itself at every
// comparison of a sort (some 800,000 for 50,000 rows) took longer than the comparisons.
const listedRows = new WeakMap<object, readonly unknown[]>();

/** Called by the table's listing with the rows it lists, each time it gives them. */
export function noteListedRows(table: object, rows: readonly unknown[]) {
  listedRows.set(table, rows);
}

/** A column sort function that applies the comparison chosen from the listed rows. The
 *  choice is made, and each row's value lower-cased, once per list and column rather than at
 *  every comparison. */
export function sortByListedRows<TFeatures extends TableFeatures, TData extends RowData>(
  rowA: Row<TFeatures, TData>,
  rowB: Row<TFeatures, TData>,
  columnId: string,
): number {
  const listed =
    (listedRows.get(rowA.table) as readonly Row<TFeatures, TData>[] | undefined) ??
    rowA.table.getPreSortedRowModel().flatRows;
  let byColumn = orders.get(listed);
  if (!byColumn) {
    byColumn = new Map();
    orders.set(listed, byColumn);
  }
  let order = byColumn.get(columnId);
  if (!order) {
    order = columnOrder(listed, columnId);
    byColumn.set(columnId, order);
  }
  return order.compare(order.keys[rowA.index], order.keys[rowB.index]);
}

/** Text columns start ascending; the sent flag starts descending (sent contacts first).
 *  The first listed row decides, as it holds the column's kind of value. */
export const firstSortIsDescending = (firstListedValue: unknown) =>
  typeof firstListedValue !== "string";

/**
 * The sort keys after a click on a sortable header. Each key cycles: its first direction,
 * the other one, then off. A plain click keeps only that column, except that on the last
 * of several keys it cycles just that key; Shift adds the column after the existing keys
 * or cycles it in place. A column that takes over from several keys at the end of its own
 * cycle starts again ascending.
 */
export function toggleSortKey(
  keys: SortingState,
  columnId: string,
  firstDescending: boolean,
  withShift: boolean,
): SortingState {
  const index = keys.findIndex((key) => key.id === columnId);
  const current = index === -1 ? undefined : keys[index];
  const ending = current !== undefined && current.desc !== firstDescending;
  const nextDesc = current === undefined ? firstDescending : !ending && !current.desc;

  const cycleInPlace = () =>
    ending
      ? keys.filter((key) => key.id !== columnId)
      : keys.map((key) => (key.id === columnId ? { id: columnId, desc: nextDesc } : key));

  if (withShift && keys.length > 0) {
    return current ? cycleInPlace() : [...keys, { id: columnId, desc: nextDesc }];
  }
  if (current && index === keys.length - 1) return cycleInPlace();
  return [{ id: columnId, desc: nextDesc }];
}
