// The dialog's side of reading a chosen file's sheets: a worker where the host lets the page
// start one, else the page itself, in slices.
import type { PracticeWithContacts } from "../api";
import { runInSlices } from "../lib/slices";
import type { SheetEntry } from "./sheetEntry";
import { sheetHost } from "./sheetHost";
import type { ReadSheetsRequest, SheetQuestion, SheetReply, SheetRequest } from "./sheetMessages";

type Ask = (request: SheetRequest) => Promise<SheetReply>;

/** The worker could not be started or stopped working; the page reads the sheets itself. */
class WorkerUnavailable extends Error {}

/** Asks a worker, or throws WorkerUnavailable at once when none starts. A request still
 *  waiting when the worker stops fails with WorkerUnavailable. */
function startWorker(): { ask: Ask; close: () => void } {
  let worker: Worker;
  try {
    worker = new Worker(new URL("./sheetReader.worker.ts", import.meta.url), { type: "module" });
  } catch (error) {
    throw new WorkerUnavailable(String(error));
  }
  const waiting = new Map<number, { resolve: (reply: SheetReply) => void; reject: () => void }>();
  let stopped = false;
  const close = () => {
    stopped = true;
    worker.terminate();
    for (const { reject } of waiting.values()) reject();
    waiting.clear();
  };
  worker.onmessage = ({ data }: MessageEvent<SheetReply>) => {
    waiting.get(data.id)?.resolve(data);
    waiting.delete(data.id);
  };
  worker.onerror = close;
  worker.onmessageerror = close;
  const ask: Ask = (request) =>
    new Promise((resolve, reject) => {
      if (stopped) return reject(new WorkerUnavailable("the worker stopped"));
      waiting.set(request.id, { resolve, reject: () => reject(new WorkerUnavailable()) });
      // Copied, not transferred: the page still holds the request if the worker stops.
      worker.postMessage(request);
    });
  return { ask, close };
}

export interface SheetReader {
  /** Reads a file's sheets, which replace those read before; rejects with the error text
   *  when the file cannot be read. */
  read(request: ReadSheetsRequest): Promise<SheetEntry[]>;
  /** The practices of the sheets read last at these positions, in that order. */
  practices(sheets: number[]): Promise<PracticeWithContacts[]>;
  /** Stops the worker, with the sheets it holds. */
  close(): void;
}

/** Starts reading sheets in a worker now, so that it is ready when a file is chosen. */
export function openSheetReader(): SheetReader {
  let worker: ReturnType<typeof startWorker> | undefined;
  try {
    if (typeof Worker !== "undefined") worker = startWorker();
  } catch (error) {
    if (!(error instanceof WorkerUnavailable)) throw error;
  }
  let onPage: Ask | undefined;
  let nextId = 0;

  async function ask(question: SheetQuestion): Promise<SheetReply> {
    const request: SheetRequest = { ...question, id: nextId++ };
    let reply: SheetReply | undefined;
    if (worker !== undefined) {
      try {
        reply = await worker.ask(request);
      } catch (error) {
        if (!(error instanceof WorkerUnavailable)) throw error;
        worker = undefined;
        // The sheets it read went with it; a file is read again on the page.
        if (question.kind === "practices")
          throw "The file's sheets were lost. Choose the file again.";
      }
    }
    reply ??= await (onPage ??= sheetHost(runInSlices))(request);
    if (reply.kind === "failed") throw reply.error;
    return reply;
  }

  return {
    async read(request) {
      const reply = await ask({ kind: "read", request });
      return reply.kind === "read" ? reply.entries : [];
    },
    async practices(sheets) {
      const reply = await ask({ kind: "practices", sheets });
      return reply.kind === "practices" ? reply.practices : [];
    },
    close() {
      worker?.close();
      worker = undefined;
    },
  };
}
