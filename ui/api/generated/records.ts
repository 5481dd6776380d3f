// The records that cross the bridge, as the back end writes them. Made from the field lists
// in src/records (where each field is explained) by tools/record_types: do not edit it;
// `cmake --build build --target record_types` writes it again when a list changes.

export interface Practice {
  id?: number | null;
  name: string;
  type_: string;
  veeva_id: string;
  phone: string;
  street: string;
  city: string;
  state: string;
  zip: string;
  category: string;
  notes: string;
}

export interface Contact {
  id?: number | null;
  practice_id: number;
  practice_name?: string | null;
  practice_category?: string | null;
  practice_city?: string | null;
  practice_state?: string | null;
  salutation: string;
  first_name: string;
  last_name: string;
  title: string;
  email: string;
  phone: string;
  emailed: boolean;
  notes: string;
  last_emailed_at?: string | null;
}

/** The fields of a Contact that show its Practice's, as the back end fills them in. */
export function contactFieldsOfPractice(source: Practice) {
  return {
    practice_name: source.name,
    practice_category: source.category,
    practice_city: source.city,
    practice_state: source.state,
  };
}

export type HistoryKind = "emailed" | "marked_sent" | "marked_unsent" | "note";

export interface HistoryEntry {
  id: number;
  contact_id: number;
  at: string;
  kind: HistoryKind;
  template_category: string;
  template_title: string;
  subject: string;
  note: string;
  edited_at: string;
  deleted_at: string;
  by_import: boolean;
}

export interface Template {
  id?: number | null;
  category: string;
  title: string;
  subject: string;
  body: string;
}

export interface PracticeWithContacts {
  practice: Practice;
  contacts: Contact[];
}

export interface CategoryCount {
  category: string;
  count: number;
}

export interface Stats {
  categories: CategoryCount[];
  sent: number;
  total_contacts: number;
  total_practices: number;
  with_email: number;
}

export type LetterState = "waiting" | "sent" | "skipped" | "deleted";

export interface QueuedLetter {
  contact_id: number;
  name: string;
  state: LetterState;
}

export type LeftOutReason = "no_address" | "recent";

export interface LeftOutContact {
  contact_id: number;
  name: string;
  reason: LeftOutReason;
}

export interface MailQueue {
  position: number;
  template_id?: number | null;
  subject?: string | null;
  body?: string | null;
  started_at: string;
  letters: QueuedLetter[];
  left_out: LeftOutContact[];
  contact?: Contact | null;
}

export interface ChangeDone {
  undo: number;
  practices: number;
  contacts: number;
}

export type DeletedKind = "practice" | "contact";

export interface DeletedRecord {
  kind: DeletedKind;
  id: number;
  deleted_at: string;
  name: string;
  practice_name: string;
  contacts: number;
}

export interface SenderProfile {
  name: string;
  company: string;
  phone: string;
  signature: string;
}
