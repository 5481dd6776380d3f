// Reads a chosen file's sheets away from the page's thread, which meanwhile keeps painting,
// and keeps them until the dialog asks for their practices.
import { runAtOnce } from "../lib/slices";
import { sheetHost } from "./sheetHost";
import type { SheetRequest } from "./sheetMessages";

const answer = sheetHost(runAtOnce);

onmessage = async ({ data }: MessageEvent<SheetRequest>) => {
  postMessage(await answer(data));
};
