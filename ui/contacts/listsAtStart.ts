// The contacts page's three lists as the back end answers them. The program opens on that
// page and the lists are what it waits for longest, so they are asked for as soon as the
// program's script starts, while the rest of the interface is still loading.
import {
  getContacts,
  getPractices,
  getTemplates,
  type Contact,
  type Practice,
  type Template,
} from "../api";

export type ContactsLists = [Practice[], Contact[], Template[]];

export const fetchLists = (): Promise<ContactsLists> =>
  Promise.all([getPractices(), getContacts(), getTemplates()]);

let atStart: Promise<ContactsLists> | null = null;

/** Asks for the lists now, for the page the program opens on. */
export function fetchListsAtStart() {
  atStart = fetchLists();
  // Its failure is the page's to report, once the page takes the lists.
  atStart.catch(() => {});
}

/** The lists asked for at start, to the first page that takes them; none after that. */
export function takeListsFromStart(): Promise<ContactsLists> | null {
  const lists = atStart;
  atStart = null;
  return lists;
}
