// Reads the sheets of a chosen file for the preview without holding the page: in a worker
// where the host lets the page start one, else on the page in slices.
import { parseAnswer, type Workbook } from "../api";
import { readSheetEntries, type SheetEntry } from "./sheetEntry";
import {
  readerAnswer,
  sheetEntriesFromMessages,
  type ReadSheetsRequest,
  type SheetMessage,
} from "./sheetMessages";

/** The worker could not be started or stopped working; the page reads the answer itself. */
class WorkerUnavailable extends Error {}

function readInWorker(request: ReadSheetsRequest): Promise<SheetEntry[]> {
  return new Promise((resolve, reject) => {
    let worker: Worker;
    try {
      worker = new Worker(new URL("./readSheets.worker.ts", import.meta.url), { type: "module" });
    } catch (error) {
      reject(new WorkerUnavailable(String(error)));
      return;
    }
    const entries = sheetEntriesFromMessages();
    const finish = (settle: () => void) => {
      worker.terminate();
      settle();
    };
    worker.onmessage = ({ data }: MessageEvent<SheetMessage>) => {
      try {
        const read = entries.take(data);
        if (read) finish(() => resolve(read));
      } catch (error) {
        finish(() => reject(error));
      }
    };
    const unavailable = () => finish(() => reject(new WorkerUnavailable("the worker stopped")));
    worker.onerror = unavailable;
    worker.onmessageerror = unavailable;
    // Copied, not transferred: the page still holds the answer if the worker fails to start.
    worker.postMessage(request);
  });
}

/** The sheet entries of a file; rejects with the error text when it cannot be read. */
export async function readSheets(request: ReadSheetsRequest): Promise<SheetEntry[]> {
  if (typeof Worker !== "undefined") {
    try {
      return await readInWorker(request);
    } catch (error) {
      if (!(error instanceof WorkerUnavailable)) throw error;
    }
  }
  const workbook = parseAnswer(await readerAnswer(request)) as Workbook;
  return readSheetEntries(workbook.sheets);
}
