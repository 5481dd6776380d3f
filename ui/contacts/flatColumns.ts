// The flat table's sortable columns: what each sorts by, and the TanStack features that
// sort them. Shared by the table and its tests.
import {
  createSortedRowModel,
  rowSortingFeature,
  type Row,
  type RowData,
  type TableFeatures,
  tableFeatures,
  type SortingState,
} from "@tanstack/react-table";
import type { Contact } from "../api";
import { firstSortIsDescending } from "./flatSorting";

export const flatTableFeatures = tableFeatures({
  rowSortingFeature,
  sortedRowModel: createSortedRowModel(),
});

export const sortValues = {
  title: (contact: Contact) => contact.title,
  practice: (contact: Contact) => contact.practice_name ?? "",
  category: (contact: Contact) => contact.practice_category ?? "",
  email: (contact: Contact) => contact.email,
  status: (contact: Contact) => contact.emailed,
  // Never e-mailed has no value, and sorts last in both directions.
  lastEmailed: (contact: Contact) => contact.last_emailed_at ?? undefined,
} satisfies Record<string, (contact: Contact) => unknown>;

export type SortableColumn = keyof typeof sortValues;

export const isSortableColumn = (id: string): id is SortableColumn => id in sortValues;

/** Whether a column's first click sorts descending, judged by the first listed row. The last
 *  e-mail starts with the oldest, whoever is listed first: that is who is due. */
export function startsDescending(column: SortableColumn, listed: readonly Contact[]) {
  if (column === "lastEmailed") return false;
  return firstSortIsDescending(listed.length > 0 ? sortValues[column](listed[0]) : undefined);
}

/** Orders UTC times written in ISO 8601, which sort as plain text. */
export function compareTimes<TFeatures extends TableFeatures, TData extends RowData>(
  rowA: Row<TFeatures, TData>,
  rowB: Row<TFeatures, TData>,
  columnId: string,
): number {
  const a = String(rowA.getValue(columnId));
  const b = String(rowB.getValue(columnId));
  return a < b ? -1 : a > b ? 1 : 0;
}

export type { SortingState };
