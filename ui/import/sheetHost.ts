// Reads a chosen file's sheets and keeps them, answering the dialog's requests: in a worker,
// or on the page in slices when no worker starts.
import { invokeWorkerBytesCall, parseAnswer, type Workbook, type WorkbookSheet } from "../api";
import type { Steps } from "../lib/slices";
import { practicesOf } from "./selection";
import type { ReadSheetsRequest, SheetReply, SheetRequest } from "./sheetMessages";
import { sheetsArriving } from "./sheetsArriving";
import { sheetEntryOf, sheetSteps, type SheetRead } from "./sheetEntry";

/** Runs a sheet's reading steps: at once, or in slices that leave the page room to paint. */
type StepRunner = <T>(steps: Steps<T>) => T | Promise<T>;

/** The sheets a request reads from: as the reader's answer arrives, or from the answer the
 *  page already holds. */
async function* requestedSheets(request: ReadSheetsRequest): AsyncGenerator<WorkbookSheet> {
  if ("call" in request) yield* sheetsArriving(await invokeWorkerBytesCall(request.call));
  else yield* (parseAnswer(request.answer) as Workbook).sheets;
}

/** Answers requests one at a time with the sheets read last; `run` reads each sheet. */
export function sheetHost(run: StepRunner) {
  let sheets: SheetRead[] = [];
  return async function answer(request: SheetRequest): Promise<SheetReply> {
    const { id } = request;
    try {
      if (request.kind === "practices") {
        return { id, kind: "practices", practices: practicesOf(sheets, request.sheets) };
      }
      const read: SheetRead[] = [];
      for await (const sheet of requestedSheets(request.request)) {
        read.push(await run(sheetSteps(sheet)));
      }
      sheets = read;
      return { id, kind: "read", entries: sheets.map(sheetEntryOf) };
    } catch (error) {
      return { id, kind: "failed", error: String(error) };
    }
  };
}
