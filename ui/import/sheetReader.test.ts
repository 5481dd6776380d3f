import { describe, expect, it } from "vitest";
import type { Workbook } from "../api";
import { runAtOnce } from "../lib/slices";
import { sheetEntryOf, readSheet } from "./sheetEntry";
import { sheetHost } from "./sheetHost";
import { openSheetReader } from "./sheetReader";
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

// Long enough to be read on the page over several slices, with groups crossing their edges.
const workbook: Workbook = {
  sheets: [
    { name: "Long", rows: practicesWithContacts(700, 3) },
    { name: "Chart", error: "unreadable sheet" },
    { name: "Empty", rows: [splitHeader] },
    {
      name: "Stacked",
      rows: [row({ A: "Name" }, 11), row({ A: "ACME CARE", D: "1 Main St" }, 11)],
    },
  ],
};
const read = workbook.sheets.map(readSheet);
const answers: [string, string | ArrayBuffer][] = [
  ["text", JSON.stringify(workbook)],
  ["bytes", new TextEncoder().encode(JSON.stringify(workbook)).buffer],
];

describe("the reader that keeps a file's sheets", () => {
  it.each(answers)(
    "answers what each sheet holds, from %s, and its practices when asked",
    async (_, answer) => {
      const ask = sheetHost(runAtOnce);
      expect(await ask({ id: 1, kind: "read", request: { answer } })).toEqual({
        id: 1,
        kind: "read",
        entries: read.map(sheetEntryOf),
      });
      expect(await ask({ id: 2, kind: "practices", sheets: [3, 0] })).toEqual({
        id: 2,
        kind: "practices",
        practices: [...read[3].practices, ...read[0].practices],
      });
    },
  );

  it("keeps the sheets read last when another file cannot be read", async () => {
    const ask = sheetHost(runAtOnce);
    await ask({ id: 1, kind: "read", request: { answer: JSON.stringify(workbook) } });
    const failed = await ask({ id: 2, kind: "read", request: { answer: "<html>" } });
    expect(failed).toMatchObject({
      id: 2,
      kind: "failed",
      error: expect.stringMatching(/not JSON/),
    });
    expect(await ask({ id: 3, kind: "practices", sheets: [3] })).toMatchObject({
      practices: read[3].practices,
    });
    expect(await ask({ id: 4, kind: "practices", sheets: [4] })).toEqual({
      id: 4,
      kind: "failed",
      error: "the file has no sheet 5",
    });
  });
});

describe("reading sheets without a worker", () => {
  // Without workers (as here) the page reads the answer itself, in slices.
  it("gives the same entries and practices as reading at once", async () => {
    const reader = openSheetReader();
    expect(await reader.read({ answer: JSON.stringify(workbook) })).toEqual(read.map(sheetEntryOf));
    const practices = await reader.practices([0]);
    expect(practices).toEqual(read[0].practices);
    expect(practices).toHaveLength(700);
    reader.close();
  });

  it("rejects with an error text when the answer is no JSON", async () => {
    await expect(openSheetReader().read({ answer: "<html>" })).rejects.toMatch(/not JSON/);
  });
});
