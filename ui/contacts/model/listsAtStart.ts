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
} from "../../api";

export type ContactsLists = [Practice[], Contact[], Template[]];

export const fetchLists = (): Promise<ContactsLists> =>
  Promise.all([getPractices(), getContacts(), getTemplates()]);

/** The lists asked for at start, and the answer once it has come. */
export interface ListsFromStart {
  lists: Promise<ContactsLists>;
  answer?: ContactsLists;
}

let atStart: ListsFromStart | null = null;

/** Asks for the lists now, for the page the program opens on; returns them as they come. */
export function fetchListsAtStart(): Promise<ContactsLists> {
  const start: ListsFromStart = { lists: fetchLists() };
  // Kept as it comes, so that a page drawn after it has arrived is drawn with it at once.
  // A failure is the page's to report, once the page takes the lists.
  start.lists.then((answer) => (start.answer = answer)).catch(() => {});
  atStart = start;
  return start.lists;
}

/** The lists asked for at start, to the first page that takes them; none after that. */
export function takeListsFromStart(): ListsFromStart | null {
  const start = atStart;
  atStart = null;
  return start;
}
