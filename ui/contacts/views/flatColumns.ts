// The flat table's sortable columns: what each sorts by, the order they give the listed
// contacts, and the TanStack features that hold the sorting for the headers. Shared by the
// table and its tests.
import {
  rowSortingFeature,
  sortFn_alphanumeric,
  sortFn_basic,
  tableFeatures,
  type SortingState,
} from "@tanstack/react-table";
import type { Contact } from "../../api";
import { chooseComparison, firstSortIsDescending } from "../model/flatSorting";
import { naturalKey } from "../model/naturalKey";

// The table gives the headers and keeps the sort keys; the page orders the listed contacts
// itself (`sortListed`), so the table builds no row of its own.
export const flatTableFeatures = tableFeatures({ rowSortingFeature });

export const sortValues = {
  title: (contact: Contact) => contact.title,
  practice: (contact: Contact) => contact.practice_name ?? "",
  category: (contact: Contact) => contact.practice_category ?? "",
  email: (contact: Contact) => contact.email,
  status: (contact: Contact) => contact.emailed,
  // Never e-mailed has no value, and sorts last in both directions.
  lastEmailed: (contact: Contact) => contact.last_emailed_at ?? undefined,
} satisfies Record<string, (contact: Contact) => unknown>;

/** The next visit to each contact's practice, its due date, comes from the call plan rather
 *  than from the contact: the page hands it to the sort. */
export type NextVisitOf = (contact: Contact) => string | undefined;

export type SortableColumn = keyof typeof sortValues | "nextVisit";

export const isSortableColumn = (id: string): id is SortableColumn =>
  id in sortValues || id === "nextVisit";

/** Whether a column's first click sorts descending, judged by the first listed row. The last
 *  e-mail starts with the oldest, whoever is listed first: that is who is due. */
export function startsDescending(column: SortableColumn, listed: readonly Contact[]) {
  // The next visit starts with the soonest: that is who is due.
  if (column === "lastEmailed" || column === "nextVisit") return false;
  return firstSortIsDescending(listed.length > 0 ? sortValues[column](listed[0]) : undefined);
}

// Every value a sort key holds compares plainly, as TanStack's basic and text comparisons do
// (the latter after lower-casing): lower-cased text, natural-order keys, the sent flag (not
// sent first) and UTC times written in ISO 8601.
const compareValues = sortFn_basic.sort as (a: unknown, b: unknown) => number;

/** One sort key's values for the listed contacts, by place. */
interface KeyOrder {
  values: unknown[];
  desc: boolean;
  /** Whether a missing value goes last in both directions. */
  missingLast: boolean;
}

// Each contact's values made ready for a sort, by column and comparison, kept for the next
// sort of the same load: every keystroke in a sorted list sorts it again.
const readyValues = new Map<string, WeakMap<Contact, unknown>>();

function readyValuesOf(
  listed: readonly Contact[],
  raw: readonly unknown[],
  kind: string,
  ready: (value: unknown) => unknown,
): unknown[] {
  let known = readyValues.get(kind);
  if (!known) {
    known = new WeakMap();
    readyValues.set(kind, known);
  }
  const values = new Array<unknown>(listed.length);
  for (let place = 0; place < listed.length; place += 1) {
    const contact = listed[place];
    let value = known.get(contact);
    if (value === undefined) {
      value = ready(raw[place]);
      known.set(contact, value);
    }
    values[place] = value;
  }
  return values;
}

function keyOrder(
  listed: readonly Contact[],
  column: SortableColumn,
  desc: boolean,
  nextVisitOf: NextVisitOf,
): KeyOrder {
  // Without an interval a practice has no next visit, which sorts last both ways.
  if (column === "nextVisit") {
    return { values: listed.map(nextVisitOf), desc, missingLast: true };
  }
  const value: (contact: Contact) => unknown = sortValues[column];
  const raw = listed.map((contact) => value(contact));
  if (column === "lastEmailed") {
    return { values: raw, desc, missingLast: true };
  }
  // Each value is made ready once (lower-cased; in natural order, its key), not at each of
  // the comparisons of a sort: some 800,000 for 50,000 rows.
  const comparison = chooseComparison(raw);
  if (comparison === sortFn_basic) {
    return { values: raw, desc, missingLast: false };
  }
  const lower = comparison.resolveDataValue!;
  const natural = comparison === sortFn_alphanumeric;
  const values = natural
    ? readyValuesOf(listed, raw, `${column} natural`, (text) => naturalKey(lower(text) as string))
    : readyValuesOf(listed, raw, `${column} text`, lower);
  return { values, desc, missingLast: false };
}

/** The listed contacts in the order of the sort keys, key by key; contacts equal on every
 *  key keep their listed order. */
export function sortListed(
  listed: readonly Contact[],
  sorting: SortingState,
  nextVisitOf: NextVisitOf = () => undefined,
): Contact[] {
  const keys = sorting.flatMap(({ id, desc }) =>
    isSortableColumn(id) ? [keyOrder(listed, id, desc, nextVisitOf)] : [],
  );
  const places = Array.from(listed.keys());
  places.sort((a, b) => {
    for (const { values, desc, missingLast } of keys) {
      const valueA = values[a];
      const valueB = values[b];
      if (missingLast && (valueA === undefined || valueB === undefined)) {
        if (valueA === valueB) continue;
        return valueA === undefined ? 1 : -1;
      }
      const order = compareValues(valueA, valueB);
      if (order !== 0) return desc ? -order : order;
    }
    return a - b;
  });
  return places.map((place) => listed[place]);
}
