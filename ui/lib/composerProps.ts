// What a page hands the composer it is given (the composer is a feature of its own).
import type { Contact, SentEmail, Template } from "../api";

export interface ComposerProps {
  contact: Contact;
  templates: Template[];
  practicePhone: string;
  onClose: () => void;
  /** Marks the contact sent and records the e-mail. */
  onMarkSent: (contactId: number, email: SentEmail) => Promise<void>;
}
