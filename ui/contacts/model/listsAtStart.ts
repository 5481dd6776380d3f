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
import { startSlot } from "../../lib/askedAtStart";

export type ContactsLists = [Practice[], Contact[], Template[]];

export const fetchLists = (): Promise<ContactsLists> =>
  Promise.all([getPractices(), getContacts(), getTemplates()]);

const listsAtStart = startSlot<ContactsLists>();

/** Asks for the lists now, for the page the program opens on; returns them as they come. */
export const fetchListsAtStart = () => listsAtStart.ask(fetchLists);

/** The lists asked for at start, to the first page that takes them; none after that. */
export const takeListsFromStart = listsAtStart.take;
