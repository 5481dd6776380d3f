// What the dialog asks of whoever reads a chosen file's sheets (a worker, or the page itself
// when no worker starts), and the answers. The reader keeps the practices it read and hands
// over only what the preview shows, so that the page never takes in every record just to
// count them; the practices cross once, when they are imported.
import type { PracticeWithContacts, UnparsedAnswer, WorkerBytesCall } from "../api";
import type { SheetEntry } from "./sheetEntry";

/** What to read the sheets from: the call to the reader, for whoever reads them to make,
 *  or the reader's answer, already received by the page. */
export type ReadSheetsRequest = { call: WorkerBytesCall } | { answer: UnparsedAnswer };

export type SheetQuestion =
  /** Read a file's sheets; they replace the sheets read before. */
  | { kind: "read"; request: ReadSheetsRequest }
  /** The practices of the sheets at these positions, in that order. */
  | { kind: "practices"; sheets: number[] };

/** A question, numbered so that its answer finds it. */
export type SheetRequest = SheetQuestion & { id: number };

export type SheetReply = { id: number } & (
  | { kind: "read"; entries: SheetEntry[] }
  | { kind: "practices"; practices: PracticeWithContacts[] }
  /** The request could not be answered: the error text for the user. */
  | { kind: "failed"; error: string }
);
