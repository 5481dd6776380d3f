// The contacts page's derived lists and figures. Each runs over whole lists at most once
// per change of data or filters, so the page stays quick with tens of thousands of rows.
import type { Contact, Practice, PracticeWithContacts } from "../../api";
import { followUpDue, type FollowUp } from "../../lib/followUp";
import { hasEmail } from "../../lib/emailAddress";
import { fullName } from "../../lib/fullName";
import { foldForSearch } from "../../lib/searchFolding";
import { TextSearch } from "./textSearch";
import { counted } from "../../lib/counted";

/** null stands for the "All" button, so a category that is itself called "All" still
 *  filters like any other name. */
export type CategoryFilter = string | null;
export type SentFilter = "All" | "Sent" | "Unsent" | "Follow-up due";

// UTF-16 puts the surrogates, which stand for code points above U+FFFF, below U+E000–U+FFFF;
// ranking them above those units gives code point order from the units alone.
const codePointRank = (unit: number) =>
  unit >= 0xd800 && unit <= 0xdfff ? unit + 0x2000 : unit >= 0xe000 ? unit - 0x800 : unit;

/** Orders texts by Unicode code point, capitals before small letters. Used to sort whole
 *  lists, so it walks UTF-16 units without building strings or iterators. */
export function compareCodePoints(a: string, b: string): number {
  const length = Math.min(a.length, b.length);
  for (let i = 0; i < length; i += 1) {
    const x = a.charCodeAt(i);
    const y = b.charCodeAt(i);
    if (x !== y) return codePointRank(x) - codePointRank(y);
  }
  return a.length - b.length;
}

/** The distinct practice categories, empty one included, in code point order. */
export function categoryNames(practices: readonly PracticeWithContacts[]): string[] {
  return [...new Set(practices.map(({ practice }) => practice.category))].sort(compareCodePoints);
}

/** For each row of a list, the lower-cased texts a search may hit, ready to search. */
export type SearchTexts = TextSearch;

const contactTexts = (contact: Contact) => [
  foldForSearch(fullName(contact)),
  foldForSearch(contact.email),
  foldForSearch(contact.title),
  foldForSearch(contact.phone),
];

// Each record's folded texts, kept while the record is: after a write the page holds new
// lists in which all records but the few it touched are the ones before, so preparing the
// search of the new lists folds only those few.
const practiceRows = new WeakMap<PracticeWithContacts, readonly string[]>();
const contactRows = new WeakMap<Contact, readonly string[]>();

function remembered<K extends object>(
  rows: WeakMap<K, readonly string[]>,
  record: K,
  texts: (record: K) => string[],
): readonly string[] {
  let row = rows.get(record);
  if (!row) {
    row = texts(record);
    rows.set(record, row);
  }
  return row;
}

export function practiceSearchTexts(practices: readonly PracticeWithContacts[]): SearchTexts {
  return new TextSearch(
    practices.map((entry) =>
      remembered(practiceRows, entry, ({ practice, contacts }) => [
        foldForSearch(practice.name),
        foldForSearch(practice.city),
        foldForSearch(practice.phone),
        ...contacts.flatMap(contactTexts),
      ]),
    ),
  );
}

export function contactSearchTexts(contacts: readonly Contact[]): SearchTexts {
  return new TextSearch(
    contacts.map((contact) =>
      remembered(contactRows, contact, (record) => [
        ...contactTexts(record),
        foldForSearch(record.practice_name),
        foldForSearch(record.practice_city),
      ]),
    ),
  );
}

/** For each row, 1 when it holds the search text; null when there is nothing to search for
 *  and every row does. The search text is used as typed: never trimmed, only folded as the
 *  texts searched are. */
function searchHits(search: string, searchTexts: () => SearchTexts): Uint8Array | null {
  const needle = foldForSearch(search);
  return needle === "" ? null : searchTexts().hits(needle);
}

const inCategory = (filter: CategoryFilter, category: string | null | undefined) =>
  filter === null || filter === (category ?? "");

/**
 * Practices whose name or any contact's name, e-mail or title holds the search text; a
 * listed practice keeps all of its contacts. `searchTexts` is asked for only when there is
 * something to search for.
 */
export function filterPractices(
  practices: readonly PracticeWithContacts[],
  category: CategoryFilter,
  search: string,
  searchTexts: () => SearchTexts,
): PracticeWithContacts[] {
  const hits = searchHits(search, searchTexts);
  // A plain loop: this runs over every practice at each keystroke.
  const listed: PracticeWithContacts[] = [];
  for (let index = 0; index < practices.length; index += 1) {
    const entry = practices[index];
    if ((hits === null || hits[index] === 1) && inCategory(category, entry.practice.category)) {
      listed.push(entry);
    }
  }
  return listed;
}

/** Whether a contact passes the sent filter; null when every contact does. */
function sentMatcher(sent: SentFilter, followUp: FollowUp): ((contact: Contact) => boolean) | null {
  switch (sent) {
    case "All":
      return null;
    case "Sent":
      return (contact) => contact.emailed;
    case "Unsent":
      return (contact) => !contact.emailed;
    case "Follow-up due":
      return (contact) => followUpDue(contact, followUp);
  }
}

/**
 * The grouped view's practices under the sent filter: each practice with only its contacts
 * that the filter lets through, practices with none left out; null when the filter lets
 * every contact through and each practice shows all of its contacts.
 */
export function sentContactsOf(
  practices: readonly PracticeWithContacts[],
  sent: SentFilter,
  followUp: FollowUp,
): Map<PracticeWithContacts, Contact[]> | null {
  const sentMatches = sentMatcher(sent, followUp);
  if (sentMatches === null) return null;
  const shown = new Map<PracticeWithContacts, Contact[]>();
  for (const entry of practices) {
    const contacts = entry.contacts.filter(sentMatches);
    if (contacts.length > 0) shown.set(entry, contacts);
  }
  return shown;
}

export function filterContacts(
  contacts: readonly Contact[],
  category: CategoryFilter,
  sent: SentFilter,
  search: string,
  searchTexts: () => SearchTexts,
  followUp: FollowUp,
): Contact[] {
  const hits = searchHits(search, searchTexts);
  const sentMatches = sentMatcher(sent, followUp);
  // A plain loop: this runs over every contact at each keystroke.
  const listed: Contact[] = [];
  for (let index = 0; index < contacts.length; index += 1) {
    const contact = contacts[index];
    if (
      (hits === null || hits[index] === 1) &&
      inCategory(category, contact.practice_category) &&
      (sentMatches === null || sentMatches(contact))
    ) {
      listed.push(contact);
    }
  }
  return listed;
}

export interface HeadlineCounts {
  sent: number;
  withEmail: number;
  total: number;
}

/** Over every loaded contact, whatever the filters. */
export function headlineCounts(contacts: readonly Contact[]): HeadlineCounts {
  let sent = 0;
  let withEmail = 0;
  for (const contact of contacts) {
    if (!hasEmail(contact)) continue;
    withEmail += 1;
    if (contact.emailed) sent += 1;
  }
  return { sent, withEmail, total: contacts.length };
}

export interface PracticeFigures {
  /** Contacts that have an e-mail (b). */
  withEmail: number;
  /** Of those, the ones marked e-mailed (a). */
  sent: number;
  allSent: boolean;
  someSent: boolean;
}

export function practiceFigures(contacts: readonly Contact[]): PracticeFigures {
  const { sent, withEmail } = headlineCounts(contacts);
  return {
    withEmail,
    sent,
    allSent: contacts.length > 0 && sent === withEmail,
    someSent: sent > 0,
  };
}

export function deletePracticePrompt(practice: Practice, listed: readonly PracticeWithContacts[]) {
  const entry = listed.find(({ practice: other }) => other.id === practice.id);
  return `Delete "${practice.name}" and its ${counted(entry?.contacts.length ?? 0, "contact")}?`;
}

export const deleteContactPrompt = (contact: Contact) => `Delete ${fullName(contact)}?`;
