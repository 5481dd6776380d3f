// A reader's answer taken apart sheet by sheet while it is still arriving, so that the sheets
// that came first are being read while the rest is on its way. Only the shape the reader
// writes is taken apart this way (an object whose one key is the sheets, written without
// spaces); any other text is parsed whole once it has all arrived, as before.
import { parseAnswer, type Workbook, type WorkbookSheet } from "../api";

const OPENING = new TextEncoder().encode('{"sheets":[');
const QUOTE = 0x22;
const BACKSLASH = 0x5c;
const OPEN_BRACE = 0x7b;
const OPEN_BRACKET = 0x5b;
const CLOSE_BRACE = 0x7d;
const CLOSE_BRACKET = 0x5d;

function joined(pieces: readonly Uint8Array[]): Uint8Array {
  if (pieces.length === 1) return pieces[0];
  const whole = new Uint8Array(pieces.reduce((sum, piece) => sum + piece.length, 0));
  let at = 0;
  for (const piece of pieces) {
    whole.set(piece, at);
    at += piece.length;
  }
  return whole;
}

const notJson = (text: string) => `the answer is not JSON text: ${text.slice(0, 200)}`;

/**
 * Cuts the sheets array's elements out of the bytes as they come. The bytes that mark where
 * an element begins and ends (quotes, backslashes, brackets) are never part of a longer
 * UTF-8 sequence, so the cutting needs no decoding.
 */
class SheetCutter {
  private depth = 0;
  private inString = false;
  private escaped = false;
  private element: Uint8Array[] = [];
  private closed = false;
  private after: Uint8Array[] = [];

  /** The elements completed by `bytes`, each as its own JSON text. */
  take(bytes: Uint8Array): string[] {
    const complete: string[] = [];
    if (this.closed) {
      this.after.push(bytes);
      return complete;
    }
    let start = this.depth > 0 ? 0 : -1;
    for (let at = 0; at < bytes.length; at++) {
      const byte = bytes[at];
      if (this.inString) {
        if (this.escaped) this.escaped = false;
        else if (byte === BACKSLASH) this.escaped = true;
        else if (byte === QUOTE) this.inString = false;
      } else if (byte === QUOTE) {
        this.inString = true;
      } else if (byte === OPEN_BRACE || byte === OPEN_BRACKET) {
        if (this.depth === 0) start = at;
        this.depth += 1;
      } else if (byte === CLOSE_BRACE || byte === CLOSE_BRACKET) {
        if (this.depth === 0) {
          // The sheets array ends; only the object's end may follow.
          this.closed = true;
          this.after.push(bytes.subarray(at + 1));
          return complete;
        }
        this.depth -= 1;
        if (this.depth === 0) {
          this.element.push(bytes.subarray(start, at + 1));
          complete.push(new TextDecoder().decode(joined(this.element)));
          this.element = [];
          start = -1;
        }
      }
    }
    if (start >= 0) this.element.push(bytes.subarray(start));
    return complete;
  }

  /** Throws unless the answer ended right after the sheets array and the object's end. */
  finish(): void {
    const rest = new TextDecoder().decode(joined(this.after)).trim();
    if (!this.closed || rest !== "}") {
      throw notJson(`the answer ended early or with more after its sheets: ${rest}`);
    }
  }
}

function parsedSheet(text: string): WorkbookSheet {
  try {
    return JSON.parse(text) as WorkbookSheet;
  } catch {
    throw notJson(text);
  }
}

function startsWithOpening(bytes: Uint8Array): boolean {
  return OPENING.every((byte, at) => bytes[at] === byte);
}

/** Every sheet of an answer of another shape, parsed whole. */
const sheetsOfWhole = (bytes: Uint8Array) =>
  (parseAnswer(new TextDecoder().decode(bytes)) as Workbook).sheets;

/** The sheets of a reader's answer arriving on `body`, each as soon as it is complete;
 *  throws the error text when the answer is not a workbook's JSON text. */
export async function* sheetsArriving(
  body: ReadableStream<Uint8Array>,
): AsyncGenerator<WorkbookSheet, void, undefined> {
  const reader = body.getReader();
  const head: Uint8Array[] = [];
  let cutter: SheetCutter | undefined;
  for (;;) {
    const read = await reader.read();
    if (read.done) break;
    let value = read.value;
    if (cutter === undefined) {
      head.push(value);
      const start = joined(head);
      head.splice(0, head.length, start);
      if (start.length < OPENING.length) continue;
      if (!startsWithOpening(start)) break;
      cutter = new SheetCutter();
      value = start.subarray(OPENING.length);
    }
    for (const text of cutter.take(value)) yield parsedSheet(text);
  }
  if (cutter !== undefined) return cutter.finish();
  for (;;) {
    const read = await reader.read();
    if (read.done) break;
    head.push(read.value);
  }
  yield* sheetsOfWhole(joined(head));
}
