// The duplicate finder and the merge: which stored records are likely one, and putting them
// together into the one kept.
import { invokeCommand } from "./transport";
import { announced } from "./writes";
import type { ChangeDone, Contact, Practice } from "./types";

/** What the records of a group share, strongest first. */
export type DuplicateReason =
  | "same_outside_id"
  | "same_phone"
  | "same_city"
  | "same_email"
  | "same_name_same_practice"
  | "same_name_duplicate_practices";

export interface DuplicateGroup<R> {
  why: DuplicateReason[];
  records: R[];
}

export interface Duplicates {
  practices: DuplicateGroup<Practice>[];
  contacts: DuplicateGroup<Contact>[];
}

/** Which record a field of the kept one takes its value from. */
export interface FieldWinner {
  field: string;
  from: number;
}

export type RecordKind = "practices" | "contacts";

/** How many of the records an import would store are likely duplicates of stored ones. */
export interface ImportDuplicates {
  practices: number;
  contacts: number;
}

/** Every group of likely duplicates not dismissed, strongest first. */
export const findDuplicates = () => invokeCommand<Duplicates>("find_duplicates");
/** The stored practices the practice, as it would be saved, would duplicate. */
export const findPracticeDuplicates = (practice: Practice) =>
  invokeCommand<DuplicateGroup<Practice>>("find_practice_duplicates", { practice });
/** The stored contacts the contact, as it would be saved, would duplicate. */
export const findContactDuplicates = (contact: Contact) =>
  invokeCommand<DuplicateGroup<Contact>>("find_contact_duplicates", { contact });
/** How many of what importing those sheets of the preview would store are likely stored
 *  already under another spelling; nothing is stored. */
export const countPreviewDuplicates = (preview: number, sheets: number[]) =>
  invokeCommand<ImportDuplicates>("host.count_preview_duplicates", { preview, sheets });
/** The group is "not duplicates" from now on, until it gains a record. */
export const dismissDuplicates = (kind: RecordKind, ids: number[]) =>
  invokeCommand<number>("dismiss_duplicates", { kind, ids });
export const mergePractices = (keep: number, merged: number[], winners: FieldWinner[]) =>
  announced(invokeCommand<ChangeDone>("merge_practices", { keep, merged, winners }));
export const mergeContacts = (keep: number, merged: number[], winners: FieldWinner[]) =>
  announced(invokeCommand<ChangeDone>("merge_contacts", { keep, merged, winners }));
/** Takes a merge back whole: the records merged away, what moved from them, and the kept
 *  record as it was. */
export const undoMerge = (change: number) =>
  announced(invokeCommand<null>("undo_change", { undo: change }));
