// What crosses the bridge, as the back end writes it. The records are made from the back
// end's field lists (ui/api/generated); the other answers and arguments are described here.
export type * from "./generated/records";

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
