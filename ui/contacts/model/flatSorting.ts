// Sorting rules of the flat contacts table: which comparison a column takes, and how a click
// on a header changes the sort keys.
import {
  sortFn_alphanumeric,
  sortFn_basic,
  sortFn_text,
  type SortingState,
} from "@tanstack/react-table";

/** One of TanStack's built-in comparisons: how a value is read (`resolveDataValue`) and how
 *  two values read so compare (`sort`). */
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
