import { describe, expect, it } from "vitest";
import type { Workbook } from "../api";
import { readSheets } from "./readSheets";
import { readSheetEntry } from "./sheetEntry";
import { sheetEntriesFromMessages, sheetMessages, type SheetMessage } from "./sheetMessages";
import { row } from "../test-support/testRows";

const splitHeader = row({ A: "Practice Name", J: "Contact Name" });

function practicesWithContacts(practices: number, contactsEach: number) {
  const rows = [splitHeader];
  for (let p = 0; p < practices; p += 1) {
    rows.push(row({ A: `Practice ${p}`, B: "Clinic" }));
    for (let c = 0; c < contactsEach; c += 1) rows.push(row({ J: `Person ${p}-${c}` }));
  }
  return rows;
}

const workbook: Workbook = {
  sheets: [
    { name: "Long", rows: practicesWithContacts(40, 3) },
    { name: "Chart", error: "unreadable sheet" },
    { name: "Empty", rows: [splitHeader] },
    {
      name: "Stacked",
      rows: [row({ A: "Name" }, 11), row({ A: "ACME CARE", D: "1 Main St" }, 11)],
    },
  ],
};
const expected = workbook.sheets.map(readSheetEntry);

function collect(messages: Iterable<SheetMessage>) {
  const entries = sheetEntriesFromMessages();
  let read;
  for (const message of messages) {
    expect(read).toBeUndefined();
    read = entries.take(message);
  }
  return read;
}

describe("handing sheets over in portions", () => {
  it.each([1, 7, 4, 1000])(
    "puts the same entries together again with %i records a message",
    (perMessage) => {
      expect(collect(sheetMessages(workbook, perMessage))).toEqual(expected);
    },
  );

  it("sends portions of about the size asked for, each practice with its contacts", () => {
    const long = { sheets: [{ name: "Long", rows: practicesWithContacts(40, 3) }] };
    const portions = [...sheetMessages(long, 10)].flatMap((message) =>
      message.kind === "practices" ? [message.practices.length] : [],
    );
    // A practice and its three contacts are four records: three practices reach ten.
    expect(portions).toEqual([...Array(13).fill(3), 1]);
  });

  it("throws the error of an answer that could not be read", () => {
    const entries = sheetEntriesFromMessages();
    expect(() => entries.take({ kind: "failed", error: "not a workbook" })).toThrow(
      "not a workbook",
    );
  });
});

describe("reading the sheets of a reader's answer", () => {
  // Without workers (as here) the page reads the answer itself, in slices.
  it.each([
    ["text", JSON.stringify(workbook)],
    ["bytes", new TextEncoder().encode(JSON.stringify(workbook)).buffer],
  ])("gives every sheet's entry from %s", async (_, answer) => {
    expect(await readSheets({ answer })).toEqual(expected);
  });

  it("rejects with an error text when the answer is no JSON", async () => {
    await expect(readSheets({ answer: "<html>" })).rejects.toMatch(/not JSON/);
  });
});
