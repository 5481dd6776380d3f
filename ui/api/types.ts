// What crosses the bridge, as the back end writes it. The records are made from the back
// end's field lists (ui/api/generated); the other answers and arguments are described here.
export type * from "./generated/records";
import type { Contact, PracticeWithContacts } from "./generated/records";

/** What the composer tells the back end about an e-mail handed to the mail program. */
export interface SentEmail {
  template_category: string;
  template_title: string;
  subject: string;
}

/** One sheet of a previewed file: how many practices and contacts were found in it, and
 *  whether it starts ticked (it holds a practice); `error` when it could not be read. */
export interface PreviewSheet {
  name: string;
  selected: boolean;
  practices: number;
  contacts: number;
  error?: string;
}

/** A chosen file's sheets as the import's preview shows them; the back end keeps their
 *  practices under `preview`. */
export interface FilePreview {
  preview: number;
  sheets: PreviewSheet[];
}

/** A practice of a preview's list, with how it stands against the store: a stored one gains
 *  only `new_contacts` of its contacts. */
export interface PreviewedPractice extends PracticeWithContacts {
  standing: "new" | "stored";
  new_contacts: number;
}

/** What importing the ticked sheets would do; nothing is stored to find it out. */
export interface ImportPlan {
  new_practices: number;
  stored_with_new_contacts: number;
  stored_with_nothing_new: number;
  /** Contacts it would store, in new and in stored practices. */
  contacts: number;
  /** Contacts of the file stored already, left out. */
  known_contacts: number;
  /** Stored records with an empty field the file would fill when asked to. */
  fillable: number;
  /** Of the contacts it would store, those it marks as sent. */
  marked_sent: number;
  /** The file's first contacts as the import reads them. */
  first_contacts: Contact[];
}

/** The field a column of a sheet of one row per person fills. */
export type MappedField =
  | "ignore"
  | "practice_name"
  | "practice_type"
  | "veeva_id"
  | "practice_phone"
  | "street"
  | "city"
  | "state"
  | "zip"
  | "category"
  | "practice_notes"
  | "salutation"
  | "first_name"
  | "last_name"
  | "full_name"
  | "title"
  | "email"
  | "contact_phone"
  | "contact_notes"
  | "sent";

/** What the mapping step shows of a sheet: its headers, each column's field and where it
 *  came from, the first data rows, and the practice and category chosen ("" for none). */
export interface SheetColumns {
  headers: string[];
  fields: MappedField[];
  rows: string[][];
  source: "chosen" | "remembered" | "guessed";
  all_in: string;
  category: string;
}

/** What an import stored. All 0: nothing was new. */
export interface ImportOutcome {
  practices: number;
  contacts: number;
  /** Stored practices that gained contacts. */
  added_to: number;
  /** Stored records whose empty fields were filled. */
  filled: number;
}

/** A backup file of the database, as the backup calls describe it. */
export interface Backup {
  name: string;
  /** Local time it was taken, "2026-12-16T09:30:00". */
  taken: string;
  /** Its size in bytes. */
  size: number;
}

/** A listed backup: what it holds, or why it cannot be restored. */
export type ListedBackup = Backup &
  ({ practices: number; contacts: number; error?: undefined } | { error: string });

export interface RestoreOutcome {
  restored: Backup;
  /** The backup of the data the restore replaced. */
  safety: Backup;
}

/** Where an export went: a file the desktop wrote, a download for the browser, or nowhere
 *  when the user cancelled the save dialog. */
/** `cut`: the values longer than a workbook cell holds (32,767 characters), written cut. */
export type ExportOutcome =
  | { path: string; count: number; cut: number }
  | { name: string; data: string; count: number; cut: number }
  | { cancelled: true };
