// How a worker hands the sheets it read to the dialog: one message at a time, each taken in
// by the page's thread as one task, so the practices come in portions small enough to leave
// room for painting between them.
import {
  invokeWorkerBytesCall,
  type PracticeWithContacts,
  type UnparsedAnswer,
  type WorkerBytesCall,
  type Workbook,
} from "../api";
import { readSheetEntry, type SheetEntry } from "./sheetEntry";

/** What to read the sheets from: the call to the reader, for whoever reads them to make,
 *  or the reader's answer, already received by the page. */
export type ReadSheetsRequest = { call: WorkerBytesCall } | { answer: UnparsedAnswer };

/** The reader's answer to a request, unparsed. */
export const readerAnswer = async (request: ReadSheetsRequest): Promise<UnparsedAnswer> =>
  "call" in request ? invokeWorkerBytesCall(request.call) : request.answer;

export type SheetMessage =
  /** The next sheet begins; `error` when it could not be read. */
  | { kind: "sheet"; name: string; selected: boolean; error?: string }
  /** More practices of the sheet begun last, in order. */
  | { kind: "practices"; practices: PracticeWithContacts[] }
  /** Every sheet has been sent. */
  | { kind: "done" }
  /** The answer could not be read at all. */
  | { kind: "failed"; error: string };

// Practices and contacts per message: each portion is copied into the page in one task,
// which must stay well inside a frame on a busy machine.
const RECORDS_PER_MESSAGE = 1000;

/** Reads every sheet of a workbook and says what it found, in the order to send it. */
export function* sheetMessages(
  workbook: Workbook,
  recordsPerMessage = RECORDS_PER_MESSAGE,
): Generator<SheetMessage, void, undefined> {
  for (const sheet of workbook.sheets) {
    const { practices, ...entry } = readSheetEntry(sheet);
    yield { kind: "sheet", ...entry };
    let portion: PracticeWithContacts[] = [];
    let records = 0;
    for (const group of practices) {
      portion.push(group);
      records += 1 + group.contacts.length;
      if (records >= recordsPerMessage) {
        yield { kind: "practices", practices: portion };
        portion = [];
        records = 0;
      }
    }
    if (portion.length > 0) yield { kind: "practices", practices: portion };
  }
  yield { kind: "done" };
}

/**
 * Puts the sheet entries together again from the messages, in the order sent. `take`
 * answers the entries at the last message, nothing before it, and throws the error text
 * when the answer could not be read.
 */
export function sheetEntriesFromMessages() {
  const entries: SheetEntry[] = [];
  return {
    take(message: SheetMessage): SheetEntry[] | undefined {
      switch (message.kind) {
        case "sheet":
          entries.push({
            name: message.name,
            selected: message.selected,
            practices: [],
            ...(message.error !== undefined && { error: message.error }),
          });
          return undefined;
        case "practices": {
          const into = entries.at(-1)?.practices;
          if (into === undefined) throw "practices arrived before their sheet";
          for (const group of message.practices) into.push(group);
          return undefined;
        }
        case "done":
          return entries;
        case "failed":
          throw message.error;
      }
    },
  };
}
