import { useCallback, useMemo, type Dispatch, type SetStateAction } from "react";
import {
  deleteContacts,
  deletePractices,
  markContactsEmailed,
  recordEmailSent,
  upsertContact,
  upsertPractice,
  type Contact,
  type Practice,
  type PracticeWithContacts,
  type SentEmail,
} from "../api";
import type { ShowToast, ToastAction } from "../lib/toast";
import { deleteContactPrompt, deletePracticePrompt } from "./model/contactLists";
import type { ContactsPageActions } from "./pageActions";
import { NO_DIALOG, type PageDialogState } from "./PageDialog";
import { counted } from "../lib/counted";
import {
  contactGone,
  practiceGone,
  readContact,
  readPractice,
  readPracticeEntry,
  type StoreChange,
} from "./readBack";
import { useUndoableWrites } from "./useUndoableWrites";

interface Options {
  showToast: ShowToast;
  /** Loads every list again. */
  reload: () => Promise<void>;
  /** Changes the records in the page's store. */
  update: (change: StoreChange) => void;
  practices: PracticeWithContacts[];
  setDialog: Dispatch<SetStateAction<PageDialogState>>;
  /** Opens the contact panel on a contact's identifier. */
  openPanel: (contactId: number) => void;
  /** Opens the Recently deleted dialog, which a delete's notification links to. */
  openDeleted: () => void;
  /** The button of the "Contact added" notification for this new contact in its practice as
   *  read back: "Show it" when the page's filters hide it. */
  addedContactAction: (contact: Contact, entry: PracticeWithContacts) => ToastAction | undefined;
}

/**
 * Every action of the contacts page: one command, one fixed notification for its outcome,
 * and on success whatever follows (closing the dialog that asked) and the records it touched
 * read back into the page's store. After a failure, whose effect the page cannot know, every
 * list is loaded again. Back-end error texts are never shown.
 */
export function useContactsActions({
  showToast,
  reload,
  update,
  practices,
  setDialog,
  openPanel,
  openDeleted,
  addedContactAction,
}: Options) {
  const { performChange, undoActions } = useUndoableWrites({ showToast, reload, openDeleted });
  const perform = useCallback(
    async <T>(
      command: () => Promise<T>,
      success: string,
      failure: string,
      readBack: (answer: T) => StoreChange | Promise<StoreChange>,
      then?: () => void,
      actions?: (answer: T) => ToastAction[],
    ) => {
      let answer: T;
      try {
        answer = await command();
      } catch {
        showToast(failure, "error");
        await reload();
        return;
      }
      then?.();
      let change: StoreChange;
      try {
        change = await readBack(answer);
      } catch (error) {
        showToast(success, "success", actions?.(answer));
        console.error("load failed", error);
        await reload();
        return;
      }
      update(change);
      // Told once the page shows it, so that a button of the notification finds it there.
      showToast(success, "success", actions?.(answer));
    },
    [showToast, reload, update],
  );

  // Closes the dialog that saved, if it is still the open one: a save still running after
  // its dialog was cancelled must not close one opened since.
  const closeIfOpen = useCallback(
    (saved: PageDialogState) => () => setDialog((open) => (open === saved ? NO_DIALOG : open)),
    [setDialog],
  );

  // Looked up only when an e-mail is composed: built then, not at every load of the lists.
  const practicePhone = useMemo(() => {
    let phones: Map<number | null | undefined, string> | null = null;
    return (contact: Contact) => {
      phones ??= new Map(practices.map(({ practice }) => [practice.id, practice.phone]));
      return phones.get(contact.practice_id) ?? "";
    };
  }, [practices]);

  const rowActions = useMemo<ContactsPageActions>(
    () => ({
      openPanel: (contact) => {
        if (contact.id != null) openPanel(contact.id);
      },
      addContact: (practiceId) => setDialog({ kind: "contact", defaultPracticeId: practiceId }),
      editContact: (contact) => setDialog({ kind: "contact", contact }),
      compose: (contact) =>
        setDialog({ kind: "compose", contact, practicePhone: practicePhone(contact) }),
      editPractice: (practice) => setDialog({ kind: "practice", practice }),
      toggleSent: async (contact) => {
        if (contact.id == null) return;
        const id = contact.id;
        await perform(
          () => markContactsEmailed([id], !contact.emailed),
          contact.emailed ? "Marked as unsent" : "Marked as sent ✓",
          "Failed to update",
          () => readContact(id),
          undefined,
          (done) => undoActions([done]),
        );
      },
      deleteContact: async (contact) => {
        if (contact.id == null) return;
        const id = contact.id;
        if (!window.confirm(deleteContactPrompt(contact))) return;
        await perform(
          () => deleteContacts([id]),
          "Contact deleted",
          "Failed to delete",
          () => contactGone(id),
          undefined,
          (done) => undoActions([done], true),
        );
      },
      markAll: async (practice, emailed) => {
        if (practice.id == null) return;
        const id = practice.id;
        // The practice's contacts with an address, as the practice's mark has always taken.
        const ids = (practices.find((entry) => entry.practice.id === id)?.contacts ?? [])
          .filter((contact) => contact.email !== "" && contact.id != null)
          .map((contact) => contact.id ?? 0);
        if (ids.length === 0) return;
        await perform(
          () => markContactsEmailed(ids, emailed),
          emailed ? "All contacts marked sent ✓" : "All contacts marked unsent",
          "Failed to update",
          () => readPractice(id),
          undefined,
          (done) => undoActions([done]),
        );
      },
      deletePractice: async (practice) => {
        if (practice.id == null) return;
        const id = practice.id;
        if (!window.confirm(deletePracticePrompt(practice, practices))) return;
        await perform(
          () => deletePractices([id]),
          "Practice deleted",
          "Failed to delete practice",
          () => practiceGone(id),
          undefined,
          (done) => undoActions([done], true),
        );
      },
    }),
    [perform, undoActions, practices, practicePhone, setDialog, openPanel],
  );

  const dialogActions = useMemo(
    () => ({
      onSaveContact: (contact: Contact, from: PageDialogState) => {
        let added: { contact: Contact; entry: PracticeWithContacts } | undefined;
        return perform(
          () => upsertContact(contact),
          contact.id != null ? "Contact updated" : "Contact added",
          "Failed to save contact",
          // Its practice may be new (made in the editor) or another than before.
          async (id) => {
            const { entry, change } = await readPracticeEntry(contact.practice_id, id);
            const saved = entry?.contacts.find((listed) => listed.id === id);
            if (contact.id == null && entry && saved) added = { contact: saved, entry };
            return change;
          },
          closeIfOpen(from),
          () => {
            const show = added && addedContactAction(added.contact, added.entry);
            return show ? [show] : [];
          },
        );
      },
      onSavePractice: (practice: Practice, from: PageDialogState) =>
        perform(
          () => upsertPractice(practice),
          "Practice updated",
          "Failed to save practice",
          (id) => readPractice(id),
          closeIfOpen(from),
        ),
      onMarkSent: (contactId: number, email: SentEmail) =>
        perform(
          () => recordEmailSent(contactId, email),
          "Marked as sent ✓",
          "Failed to mark as sent",
          () => readContact(contactId),
        ),
      onImported: (count: number) => {
        setDialog(NO_DIALOG);
        if (count === 0) return;
        showToast(`Imported ${counted(count, "contact")}`);
        void reload();
      },
    }),
    [perform, closeIfOpen, setDialog, showToast, reload, addedContactAction],
  );

  return { rowActions, dialogActions, practicePhone, performChange };
}
