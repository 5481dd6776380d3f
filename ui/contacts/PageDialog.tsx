import type { Contact, Practice, Template } from "../api";
import ImportModal from "../import/ImportModal";
import ComposeModal from "./ComposeModal";
import ContactModal from "./ContactModal";
import PracticeModal from "./PracticeModal";

/** The one dialog the contacts page may have open. */
export type PageDialogState =
  | { kind: "none" }
  | { kind: "contact"; contact?: Contact; defaultPracticeId?: number }
  | { kind: "practice"; practice: Practice }
  | { kind: "compose"; contact: Contact; practicePhone: string }
  | { kind: "import" };

export const NO_DIALOG: PageDialogState = { kind: "none" };

export interface PageDialogProps {
  dialog: PageDialogState;
  templates: Template[];
  onClose: () => void;
  /** Each save names the dialog it came from, so that only that dialog closes on success. */
  onSaveContact: (contact: Contact, from: PageDialogState) => Promise<void>;
  onSavePractice: (practice: Practice, from: PageDialogState) => Promise<void>;
  onMarkSent: (contactId: number) => Promise<void>;
  onImported: (count: number) => void;
}

export default function PageDialog({
  dialog,
  templates,
  onClose,
  onSaveContact,
  onSavePractice,
  onMarkSent,
  onImported,
}: PageDialogProps) {
  switch (dialog.kind) {
    case "none":
      return null;
    case "contact":
      return (
        <ContactModal
          contact={dialog.contact}
          defaultPracticeId={dialog.defaultPracticeId}
          onSave={(contact) => onSaveContact(contact, dialog)}
          onClose={onClose}
        />
      );
    case "practice":
      return (
        <PracticeModal
          practice={dialog.practice}
          onSave={(practice) => onSavePractice(practice, dialog)}
          onClose={onClose}
        />
      );
    case "compose":
      return (
        <ComposeModal
          contact={dialog.contact}
          templates={templates}
          practicePhone={dialog.practicePhone}
          onClose={onClose}
          onMarkSent={onMarkSent}
        />
      );
    case "import":
      return <ImportModal onClose={onClose} onImported={onImported} />;
  }
}
