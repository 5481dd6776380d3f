// Parses a workbook reader's answer and reads its sheets away from the page's thread, which
// meanwhile keeps painting.
import type { Workbook } from "../api";
import { parseAnswer } from "../api/transport";
import { sheetMessages, type ReadSheetsRequest, type SheetMessage } from "./sheetMessages";

onmessage = ({ data }: MessageEvent<ReadSheetsRequest>) => {
  try {
    for (const message of sheetMessages(parseAnswer(data.answer) as Workbook)) {
      postMessage(message);
    }
  } catch (error) {
    postMessage({ kind: "failed", error: String(error) } satisfies SheetMessage);
  }
};
