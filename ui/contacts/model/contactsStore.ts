// The contacts page's one store of loaded records, and how a record read back after a write
// takes its place in it. Each change puts the record where a fresh read of the lists would
// have it, by the back end's own order, so that the page shows after a write exactly what a
// full reload shows, without reading the lists again.
import type { Contact, PracticeWithContacts, Template } from "../../api";
import { compareCodePoints } from "./contactLists";
import { compareWithinPractice } from "./practiceGroups";

export interface ContactsData {
  practices: PracticeWithContacts[];
  contacts: Contact[];
  templates: Template[];
}

/** The flat list's order: practice name, last name, first name, identifier. */
const compareInList = (a: Contact, b: Contact) =>
  compareCodePoints(a.practice_name ?? "", b.practice_name ?? "") || compareWithinPractice(a, b);

/** The tree's order of practices: name, then identifier. */
const comparePractices = (a: PracticeWithContacts, b: PracticeWithContacts) =>
  compareCodePoints(a.practice.name, b.practice.name) ||
  (a.practice.id ?? 0) - (b.practice.id ?? 0);

/** Where `item` goes in `list`, sorted by `compare`: after every item before it. */
function placeOf<T>(list: readonly T[], item: T, compare: (a: T, b: T) => number): number {
  let low = 0;
  let high = list.length;
  while (low < high) {
    const middle = (low + high) >>> 1;
    if (compare(list[middle], item) < 0) low = middle + 1;
    else high = middle;
  }
  return low;
}

function insertSorted<T>(list: readonly T[], item: T, compare: (a: T, b: T) => number): T[] {
  const next = list.slice();
  next.splice(placeOf(list, item, compare), 0, item);
  return next;
}

/** Two lists sorted by `compare`, merged into one. */
function mergeSorted<T>(a: readonly T[], b: readonly T[], compare: (x: T, y: T) => number): T[] {
  const merged = new Array<T>(a.length + b.length);
  let i = 0;
  let j = 0;
  let at = 0;
  while (i < a.length && j < b.length) merged[at++] = compare(b[j], a[i]) < 0 ? b[j++] : a[i++];
  while (i < a.length) merged[at++] = a[i++];
  while (j < b.length) merged[at++] = b[j++];
  return merged;
}

const practiceIndex = (data: ContactsData, practiceId: number) =>
  data.practices.findIndex(({ practice }) => practice.id === practiceId);

/** Whether the store holds the practice, so that a contact of it has a place in the tree. */
export const holdsPractice = (data: ContactsData, practiceId: number) =>
  practiceIndex(data, practiceId) !== -1;

/** The practice's entry with `change` made to its contacts; the tree as it was without it. */
function withPracticeContacts(
  practices: readonly PracticeWithContacts[],
  practiceId: number,
  change: (contacts: Contact[]) => Contact[],
): PracticeWithContacts[] {
  const index = practices.findIndex(({ practice }) => practice.id === practiceId);
  if (index === -1) return practices as PracticeWithContacts[];
  const next = practices.slice();
  next[index] = {
    practice: practices[index].practice,
    contacts: change(practices[index].contacts),
  };
  return next;
}

/**
 * The store with the contact of identifier `id` as read back (`contact`), or without it when
 * it is gone (null). The contact's practice must be in the store (`holdsPractice`).
 */
export function putContact(data: ContactsData, id: number, contact: Contact | null): ContactsData {
  const old = data.contacts.find((listed) => listed.id === id);
  let contacts = old ? data.contacts.filter((listed) => listed !== old) : data.contacts;
  let practices = old
    ? withPracticeContacts(data.practices, old.practice_id, (group) =>
        group.filter((listed) => listed !== old),
      )
    : data.practices;
  if (contact) {
    contacts = insertSorted(contacts, contact, compareInList);
    practices = withPracticeContacts(practices, contact.practice_id, (group) =>
      insertSorted(group, contact, compareWithinPractice),
    );
  }
  return { ...data, contacts, practices };
}

/**
 * The store with the practice of identifier `id` and all of its contacts as read back
 * (`entry`), or without both when it is gone (null).
 */
export function putPractice(
  data: ContactsData,
  id: number,
  entry: PracticeWithContacts | null,
): ContactsData {
  const others = data.contacts.filter((contact) => contact.practice_id !== id);
  const practices = data.practices.filter(({ practice }) => practice.id !== id);
  if (!entry) return { ...data, contacts: others, practices };
  // Read back in last- and first-name order, which is the flat list's order within one
  // practice name.
  return {
    ...data,
    contacts: mergeSorted(others, entry.contacts, compareInList),
    practices: insertSorted(practices, entry, comparePractices),
  };
}
