import { describe, expect, it } from "vitest";
import type { Workbook, WorkbookSheet } from "../api";
import { sheetsArriving } from "./sheetsArriving";

/** `text`'s bytes arriving `size` at a time. */
function arriving(text: string, size: number): ReadableStream<Uint8Array> {
  const bytes = new TextEncoder().encode(text);
  let at = 0;
  return new ReadableStream({
    pull(controller) {
      if (at >= bytes.length) return controller.close();
      controller.enqueue(bytes.slice(at, at + size));
      at += size;
    },
  });
}

async function sheetsOf(text: string, size = 5): Promise<WorkbookSheet[]> {
  const sheets: WorkbookSheet[] = [];
  for await (const sheet of sheetsArriving(arriving(text, size))) sheets.push(sheet);
  return sheets;
}

// Texts that hold the bytes the cutting looks for, and characters of several bytes that a
// chunk's edge can split.
const workbook: Workbook = {
  sheets: [
    { name: 'Quote " and {brace} [bracket]', rows: [["a\\", 'b\\"', null, 1.5, true]] },
    { name: "Zoë — 日本 🩺", rows: [["Ünïcode"], [], ["\u0000\n\t"]] },
    { name: "Chart", error: "unreadable sheet" },
    { name: "Empty", rows: [] },
  ],
};
const text = JSON.stringify(workbook);

describe("reading sheets as the answer arrives", () => {
  it.each([1, 2, 3, 7, 11, 64, text.length * 4])(
    "gives every sheet as JSON.parse does, %i bytes at a time",
    async (size) => {
      expect(await sheetsOf(text, size)).toEqual(workbook.sheets);
    },
  );

  it.each([
    ["no sheets", '{"sheets":[]}', []],
    ["spaces, parsed whole", JSON.stringify(workbook, null, 2), workbook.sheets],
    ["another key first, parsed whole", `{"other":1,${text.slice(1)}`, workbook.sheets],
  ])("reads an answer with %s", async (_, answer, sheets) => {
    expect(await sheetsOf(answer)).toEqual(sheets);
  });

  it.each([
    ["no JSON", "<html>"],
    ["nothing", ""],
    ["an answer cut short", text.slice(0, text.length / 2)],
    ["an answer cut short after its sheets", text.slice(0, -1)],
    ["more after the answer", `${text}{}`],
    ["a broken sheet", '{"sheets":[{"name":}]}'],
  ])("rejects %s with the error text", async (_, answer) => {
    await expect(sheetsOf(answer)).rejects.toMatch(/^the answer is not JSON text/);
  });
});
