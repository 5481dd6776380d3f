import type { ComponentType } from "react";
import type { Contact, Practice, SentEmail, Template } from "../api";
import type { ComposerProps } from "../lib/composerProps";

/** The one dialog the contacts page may have open. */
export type PageDialogState =
  | { kind: "none" }
  | { kind: "contact"; contact?: Contact; defaultPracticeId?: number }
  | { kind: "practice"; practice: Practice }
  | { kind: "compose"; contact: Contact; practicePhone: string }
  | { kind: "import" };

export const NO_DIALOG: PageDialogState = { kind: "none" };

/** What the page hands the contact editor it is given: a new contact when none is named. */
export interface ContactEditorProps {
  contact?: Contact;
  /** The practice a new contact starts in. */
  defaultPracticeId?: number;
  onSave: (contact: Contact) => Promise<void>;
  onClose: () => void;
}

/** What the page hands the practice editor it is given. */
export interface PracticeEditorProps {
  practice: Practice;
  onSave: (practice: Practice) => Promise<void>;
  onClose: () => void;
}

/** What the page hands the import dialog it is given. */
export interface ImporterProps {
  onClose: () => void;
  onImported: (count: number) => void;
}

/** The dialogs of other features that the page opens; they are handed in, not imported. */
export interface PageDialogKinds {
  ContactEditor: ComponentType<ContactEditorProps>;
  PracticeEditor: ComponentType<PracticeEditorProps>;
  Composer: ComponentType<ComposerProps>;
  Importer: ComponentType<ImporterProps>;
}

export interface PageDialogProps extends PageDialogKinds {
  dialog: PageDialogState;
  templates: Template[];
  onClose: () => void;
  /** Each save names the dialog it came from, so that only that dialog closes on success. */
  onSaveContact: (contact: Contact, from: PageDialogState) => Promise<void>;
  onSavePractice: (practice: Practice, from: PageDialogState) => Promise<void>;
  onMarkSent: (contactId: number, email: SentEmail) => Promise<void>;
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
  ContactEditor,
  PracticeEditor,
  Composer,
  Importer,
}: PageDialogProps) {
  switch (dialog.kind) {
    case "none":
      return null;
    case "contact":
      return (
        <ContactEditor
          contact={dialog.contact}
          defaultPracticeId={dialog.defaultPracticeId}
          onSave={(contact) => onSaveContact(contact, dialog)}
          onClose={onClose}
        />
      );
    case "practice":
      return (
        <PracticeEditor
          practice={dialog.practice}
          onSave={(practice) => onSavePractice(practice, dialog)}
          onClose={onClose}
        />
      );
    case "compose":
      return (
        <Composer
          contact={dialog.contact}
          templates={templates}
          practicePhone={dialog.practicePhone}
          onClose={onClose}
          onMarkSent={onMarkSent}
        />
      );
    case "import":
      return <Importer onClose={onClose} onImported={onImported} />;
  }
}
