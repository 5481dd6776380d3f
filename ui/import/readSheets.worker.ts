// Reads a workbook's sheets away from the page's thread, which meanwhile keeps painting:
// makes the reader's call (or takes its answer), parses the answer and reads every sheet.
import { parseAnswer, type Workbook } from "../api";
import {
  readerAnswer,
  sheetMessages,
  type ReadSheetsRequest,
  type SheetMessage,
} from "./sheetMessages";

onmessage = async ({ data }: MessageEvent<ReadSheetsRequest>) => {
  try {
    const workbook = parseAnswer(await readerAnswer(data)) as Workbook;
    for (const message of sheetMessages(workbook)) postMessage(message);
  } catch (error) {
    postMessage({ kind: "failed", error: String(error) } satisfies SheetMessage);
  }
};
