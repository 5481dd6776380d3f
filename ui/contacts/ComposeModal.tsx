import type { Contact, Template } from "../api";

export interface ComposeModalProps {
  contact: Contact;
  templates: Template[];
  /** The practice's phone for {{practice_phone}}; the contact record carries none. */
  practicePhone: string;
  onClose: () => void;
  onMarkSent: (contactId: number) => Promise<void> | void;
}

// Placeholder until the composer lands: opens nothing.
export default function ComposeModal(_props: ComposeModalProps) {
  return null;
}
