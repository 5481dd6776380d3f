import type { Contact } from "../api";

export interface ContactModalProps {
  contact?: Contact;
  defaultPracticeId?: number;
  onSave: (contact: Contact) => Promise<void> | void;
  onClose: () => void;
}

// Placeholder until the contact editor lands: opens nothing.
export default function ContactModal(_props: ContactModalProps) {
  return null;
}
