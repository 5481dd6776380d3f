import { useCallback, useMemo, type Dispatch, type SetStateAction } from "react";
import {
  deleteContact,
  deletePractice,
  markEmailed,
  markPracticeEmailed,
  recordEmailSent,
  upsertContact,
  upsertPractice,
  type Contact,
  type Practice,
  type PracticeWithContacts,
  type SentEmail,
} from "../api";
import type { ShowToast } from "../lib/toast";
import { deleteContactPrompt, deletePracticePrompt } from "./model/contactLists";
import type { ContactsPageActions } from "./pageActions";

/** The row actions of contacts and practice records; the page adds the field log's. */
export type ContactRowActions = Omit<ContactsPageActions, "openPracticePanel" | "logActivity">;
import { NO_DIALOG, type PageDialogState } from "./PageDialog";
import { counted } from "../lib/counted";

interface Options {
  showToast: ShowToast;
  reload: () => Promise<void>;
  practices: PracticeWithContacts[];
  setDialog: Dispatch<SetStateAction<PageDialogState>>;
  /** Opens the contact panel on a contact's identifier. */
  openPanel: (contactId: number) => void;
}

/**
 * Every action of the contacts page: one command, one fixed notification for its outcome,
 * and on success whatever follows (closing the dialog that asked) and a reload. Back-end
 * error texts are never shown.
 */
export function useContactsActions({
  showToast,
  reload,
  practices,
  setDialog,
  openPanel,
}: Options) {
  const perform = useCallback(
    async (
      command: () => Promise<unknown>,
      success: string,
      failure: string,
      then?: () => void,
    ) => {
      try {
        await command();
      } catch {
        showToast(failure, "error");
        return;
      }
      showToast(success);
      then?.();
      await reload();
    },
    [showToast, reload],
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

  const rowActions = useMemo<ContactRowActions>(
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
          () => markEmailed(id, !contact.emailed),
          contact.emailed ? "Marked as unsent" : "Marked as sent ✓",
          "Failed to update",
        );
      },
      deleteContact: async (contact) => {
        if (contact.id == null) return;
        const id = contact.id;
        if (!window.confirm(deleteContactPrompt(contact))) return;
        await perform(() => deleteContact(id), "Contact deleted", "Failed to delete");
      },
      markAll: async (practice, emailed) => {
        if (practice.id == null) return;
        const id = practice.id;
        await perform(
          () => markPracticeEmailed(id, emailed),
          emailed ? "All contacts marked sent ✓" : "All contacts marked unsent",
          "Failed to update",
        );
      },
      deletePractice: async (practice) => {
        if (practice.id == null) return;
        const id = practice.id;
        if (!window.confirm(deletePracticePrompt(practice, practices))) return;
        await perform(() => deletePractice(id), "Practice deleted", "Failed to delete practice");
      },
    }),
    [perform, practices, practicePhone, setDialog, openPanel],
  );

  const dialogActions = useMemo(
    () => ({
      onSaveContact: (contact: Contact, from: PageDialogState) =>
        perform(
          () => upsertContact(contact),
          contact.id != null ? "Contact updated" : "Contact added",
          "Failed to save contact",
          closeIfOpen(from),
        ),
      onSavePractice: (practice: Practice, from: PageDialogState) =>
        perform(
          () => upsertPractice(practice),
          "Practice updated",
          "Failed to save practice",
          closeIfOpen(from),
        ),
      onMarkSent: (contactId: number, email: SentEmail) =>
        perform(
          () => recordEmailSent(contactId, email),
          "Marked as sent ✓",
          "Failed to mark as sent",
        ),
      onImported: (count: number) => {
        setDialog(NO_DIALOG);
        if (count === 0) return;
        showToast(`Imported ${counted(count, "contact")}`);
        void reload();
      },
    }),
    [perform, closeIfOpen, setDialog, showToast, reload],
  );

  return { rowActions, dialogActions, practicePhone };
}
