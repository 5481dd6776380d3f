import type { Contact, FieldWinner, Practice } from "../api";

/** A field whose value the user picks from one of the records merged. */
export interface MergeField<R> {
  key: keyof R & string;
  label: string;
  /** How a record's value reads in the review; its text unless told. */
  shown?: (record: R) => string;
}

export const PRACTICE_FIELDS: readonly MergeField<Practice>[] = [
  { key: "name", label: "Practice Name" },
  { key: "category", label: "Category" },
  { key: "type_", label: "Type" },
  { key: "phone", label: "Phone" },
  { key: "veeva_id", label: "Veeva ID" },
  { key: "street", label: "Street" },
  { key: "city", label: "City" },
  { key: "state", label: "State" },
  { key: "zip", label: "Zip" },
];

export const CONTACT_FIELDS: readonly MergeField<Contact>[] = [
  { key: "salutation", label: "Salutation" },
  { key: "first_name", label: "First Name" },
  { key: "last_name", label: "Last Name" },
  { key: "title", label: "Title" },
  { key: "email", label: "Email" },
  { key: "phone", label: "Phone" },
  { key: "practice_id", label: "Practice", shown: (contact) => contact.practice_name ?? "" },
];

interface Identified {
  id?: number | null;
}

export const idOf = (record: Identified) => record.id ?? 0;

export function shownValue<R>(field: MergeField<R>, record: R): string {
  return field.shown ? field.shown(record) : String(record[field.key] ?? "");
}

const isEmpty = (text: string) => text.trim() === "";

/** The record kept first, then the others in their order. */
export function keptFirst<R extends Identified>(records: readonly R[], keep: number): R[] {
  const kept = records.filter((record) => record.id === keep);
  return [...kept, ...records.filter((record) => record.id !== keep)];
}

/** The winner of each field before the user picks: the kept record, unless it has no value
 *  and another has one, in which case the first that has. */
export function defaultWinners<R extends Identified>(
  fields: readonly MergeField<R>[],
  records: readonly R[],
  keep: number,
): Record<string, number> {
  const ordered = keptFirst(records, keep);
  const winners: Record<string, number> = {};
  for (const field of fields) {
    const giver = ordered.find((record) => !isEmpty(shownValue(field, record))) ?? ordered[0];
    winners[field.key] = idOf(giver);
  }
  return winners;
}

export function winnerList(winners: Record<string, number>): FieldWinner[] {
  return Object.entries(winners).map(([field, from]) => ({ field, from }));
}

/** Each field's value once merged, as the review shows it, by the field's key. */
export function mergedValues<R extends Identified>(
  fields: readonly MergeField<R>[],
  records: readonly R[],
  winners: Record<string, number>,
): Record<string, string> {
  const values: Record<string, string> = {};
  for (const field of fields) {
    const giver = records.find((record) => idOf(record) === winners[field.key]);
    values[field.key] = giver ? shownValue(field, giver) : "";
  }
  return values;
}

/** The notes of every record, the kept one's first, each once: a merge keeps them all. */
export function joinedNotes<R extends Identified & { notes: string }>(
  records: readonly R[],
  keep: number,
): string {
  const notes: string[] = [];
  for (const record of keptFirst(records, keep)) {
    if (!isEmpty(record.notes) && !notes.includes(record.notes)) notes.push(record.notes);
  }
  return notes.join("\n\n");
}
