// The flat table's sortable columns: what each sorts by, and the TanStack features that
// sort them. Shared by the table and its tests.
import { createSortedRowModel, rowSortingFeature, tableFeatures } from "@tanstack/react-table";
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
} satisfies Record<string, (contact: Contact) => unknown>;

export type SortableColumn = keyof typeof sortValues;

export const isSortableColumn = (id: string): id is SortableColumn => id in sortValues;

/** Whether a column's first click sorts descending, judged by the first listed row. */
export function startsDescending(column: SortableColumn, listed: readonly Contact[]) {
  return firstSortIsDescending(listed.length > 0 ? sortValues[column](listed[0]) : undefined);
}
