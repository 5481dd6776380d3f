// The flat table's sortable columns: what each sorts by, and the TanStack features that
// list and sort them. Shared by the table and its tests.
import {
  columnFilteringFeature,
  createSortedRowModel,
  rowSortingFeature,
  type ColumnFiltersState,
  type Row,
  type RowData,
  type RowModel,
  type Table,
  type TableFeatures,
  tableFeatures,
} from "@tanstack/react-table";
import type { Contact } from "../api";
import { firstSortIsDescending, noteListedRows } from "./flatSorting";

/** The column whose filter holds the page's listed contacts. */
export const LISTED_FILTER_COLUMN = "title";

/**
 * The table's filtered rows: the rows of the contacts in the listed set, in their order. It
 * reuses the rows the table built once per load, where TanStack's own filtered model would
 * allocate for every row on every keystroke.
 */
function createListedRowModel() {
  return (table: Table<TableFeatures, Contact>) => {
    let core: RowModel<TableFeatures, Contact> | undefined;
    let filters: ColumnFiltersState | undefined;
    let model: RowModel<TableFeatures, Contact> | undefined;
    return () => {
      const nextCore = table.getPreFilteredRowModel();
      const nextFilters = table.atoms.columnFilters?.get();
      if (model && nextCore === core && nextFilters === filters) return model;
      core = nextCore;
      filters = nextFilters;
      const listed = nextFilters?.find(({ id }) => id === LISTED_FILTER_COLUMN)?.value as
        ReadonlySet<Contact> | undefined;
      const rows = listed ? nextCore.rows.filter((row) => listed.has(row.original)) : null;
      model = rows ? { rows, flatRows: rows, rowsById: nextCore.rowsById } : nextCore;
      noteListedRows(table, model.flatRows);
      return model;
    };
  };
}

// The table holds every loaded contact and lists those the page's filters keep: its rows
// are built once per load, not once per keystroke, and its sorting sees only the listed
// rows.
export const flatTableFeatures = tableFeatures({
  columnFilteringFeature,
  filteredRowModel: createListedRowModel(),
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
