// Reads a chosen file's sheets and keeps them, answering the dialog's requests: in a worker,
// or on the page in slices when no worker starts.
import { parseAnswer, type Workbook } from "../api";
import type { Steps } from "../lib/slices";
import { practicesOf } from "./selection";
import { readerAnswer, type SheetReply, type SheetRequest } from "./sheetMessages";
import { sheetEntryOf, sheetSteps, type SheetRead } from "./sheetEntry";

/** Runs a sheet's reading steps: at once, or in slices that leave the page room to paint. */
type StepRunner = <T>(steps: Steps<T>) => T | Promise<T>;

/** Answers requests one at a time with the sheets read last; `run` reads each sheet. */
export function sheetHost(run: StepRunner) {
  let sheets: SheetRead[] = [];
  return async function answer(request: SheetRequest): Promise<SheetReply> {
    const { id } = request;
    try {
      if (request.kind === "practices") {
        return { id, kind: "practices", practices: practicesOf(sheets, request.sheets) };
      }
      const workbook = parseAnswer(await readerAnswer(request.request)) as Workbook;
      const read: SheetRead[] = [];
      for (const sheet of workbook.sheets) read.push(await run(sheetSteps(sheet)));
      sheets = read;
      return { id, kind: "read", entries: sheets.map(sheetEntryOf) };
    } catch (error) {
      return { id, kind: "failed", error: String(error) };
    }
  };
}
