// What the page reads back after a write: only the records the write touched, each read by
// its identifier, and the change that puts them in the store.
import { getContact, getPracticeWithContacts } from "../api";
import type { PracticeWithContacts } from "../api";
import { putContact, putPractice, type ContactsData } from "./model/contactsStore";

/** A change of the store, made once what it needs has been read. */
export type StoreChange = (data: ContactsData) => ContactsData;

/** One contact, as it now is (a mark, an e-mail sent). */
export async function readContact(id: number): Promise<StoreChange> {
  const contact = await getContact(id);
  return (data) => putContact(data, id, contact);
}

/** A practice as read back, and the change that puts it in the store. */
export interface PracticeRead {
  entry: PracticeWithContacts | null;
  change: StoreChange;
}

/**
 * One practice and all its contacts, as they now are (an edit of the practice, a mark of
 * all its contacts, a contact saved into it). `movedContactId`: a contact that may have come
 * from another practice, taken out of wherever it was first.
 */
export async function readPracticeEntry(
  id: number,
  movedContactId?: number,
): Promise<PracticeRead> {
  const entry = await getPracticeWithContacts(id);
  return {
    entry,
    change: (data) =>
      putPractice(
        movedContactId === undefined ? data : putContact(data, movedContactId, null),
        id,
        entry,
      ),
  };
}

/** As `readPracticeEntry`, the change alone. */
export const readPractice = async (id: number, movedContactId?: number): Promise<StoreChange> =>
  (await readPracticeEntry(id, movedContactId)).change;

/** A deleted contact: nothing to read. */
export const contactGone =
  (id: number): StoreChange =>
  (data) =>
    putContact(data, id, null);

/** A deleted practice, its contacts with it: nothing to read. */
export const practiceGone =
  (id: number): StoreChange =>
  (data) =>
    putPractice(data, id, null);
