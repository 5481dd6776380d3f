// What crosses the bridge, as the back end writes it. The records are made from the back
// end's field lists (ui/api/generated); the other answers and arguments are described here.
export type * from "./generated/records";
import type { Contact, HistoryKind, PracticeWithContacts } from "./generated/records";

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

/** Where an export went: a file the desktop wrote, a download for the browser (`download`: the
 *  dev host's path that streams it, once), or nowhere when the user cancelled the save dialog. */
/** `cut`: the values longer than a workbook cell holds (32,767 characters), written cut. */
export type ExportOutcome =
  | { path: string; count: number; cut: number }
  | { name: string; download: string; count: number; cut: number }
  | { cancelled: true };

// The field log: visits, calls and notes at a practice, next steps and the call plan. Dates are
// local calendar dates, "2027-01-04"; an activity's time is local, "2027-01-04T09:30".

export type ActivityKind = "visit" | "call" | "note";

/** A follow-up promised at a practice. */
export interface PlannedStep {
  due: string;
  text: string;
}

export interface Activity {
  id?: number | null;
  practice_id: number;
  kind: ActivityKind;
  at: string;
  /** A visit's or call's outcome; empty for a note. */
  outcome: string;
  /** The practice's contacts seen or spoken to; none for the front desk. */
  contact_ids: number[];
  note: string;
  next_step?: PlannedStep | null;
}

/** One entry of a practice's timeline: an activity (local `at`) or an entry of one of its
 *  contacts' histories (UTC `at`). */
export interface TimelineEntry {
  id: number;
  source: "activity" | "history";
  kind: ActivityKind | HistoryKind;
  at: string;
  contact_ids: number[];
  outcome: string;
  note: string;
  template_category: string;
  template_title: string;
  subject: string;
  next_step: PlannedStep | null;
}

/** A practice's open next step. */
export interface NextStep {
  id: number;
  practice_id: number;
  due: string;
  text: string;
}

/** Where a practice stands in the call plan on a day. */
export interface PracticePlan {
  practice_id: number;
  /** The interval that holds, in weeks; null for none. */
  interval_weeks: number | null;
  interval_from: "practice" | "category" | "";
  /** The practice's own setting: null follows its category, 0 is none. */
  practice_interval_weeks: number | null;
  last_visit: string | null;
  due: string | null;
  /** Below 0 when overdue; null without an interval. */
  due_in_days: number | null;
  snoozed_until: string | null;
  next_step: NextStep | null;
}

/** What is due on a day: visits, next steps and follow-up e-mails (longest waiting first);
 *  `next_due` is the next day a visit or step is, when none is now. */
export interface TodayList {
  visits: PracticePlan[];
  next_steps: NextStep[];
  follow_ups: Contact[];
  next_due: string | null;
}

export interface CategoryCoverage {
  category: string;
  planned: number;
  within: number;
}

/** Of the practices with an interval, those visited within it. */
export interface Coverage {
  categories: CategoryCoverage[];
  planned: number;
  within: number;
}

export interface CategoryInterval {
  category: string;
  weeks: number;
}
