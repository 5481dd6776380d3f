// The grouped view's tree, built in the page from the practice list and the flat contact
// list, so that every contact crosses the bridge once per load instead of twice.
import type { Contact, Practice, PracticeWithContacts } from "../../api";
import { compareCodePoints } from "./contactLists";

/** The database's order of a practice's contacts: last name, first name, then identifier,
 *  each text by code point as the database compares its text. */
export function compareWithinPractice(a: Contact, b: Contact): number {
  return (
    compareCodePoints(a.last_name, b.last_name) ||
    compareCodePoints(a.first_name, b.first_name) ||
    (a.id ?? 0) - (b.id ?? 0)
  );
}

function inOrder(group: readonly Contact[]): boolean {
  for (let index = 1; index < group.length; index += 1) {
    if (compareWithinPractice(group[index - 1], group[index]) > 0) return false;
  }
  return true;
}

/**
 * Every practice in the order given, each with its contacts in last-name, first-name,
 * identifier order. A contact whose practice is not in the list (it changed between the two
 * reads) is left out, as the tree read by the back end would leave it out.
 */
export function groupContacts(
  practices: readonly Practice[],
  contacts: readonly Contact[],
): PracticeWithContacts[] {
  const byId = new Map<number, Contact[]>();
  const tree = practices.map((practice) => {
    const entry: PracticeWithContacts = { practice, contacts: [] };
    byId.set(practice.id ?? 0, entry.contacts);
    return entry;
  });
  for (const contact of contacts) byId.get(contact.practice_id)?.push(contact);
  // The flat list is already in last- and first-name order within each practice: a group
  // is sorted only when a neighbour is out of place (equal names with identifiers reversed).
  for (const { contacts: group } of tree) {
    if (!inOrder(group)) group.sort(compareWithinPractice);
  }
  return tree;
}
