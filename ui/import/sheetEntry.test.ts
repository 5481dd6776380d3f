import { describe, expect, it } from "vitest";
import type { Cell } from "../api";
import { readSheetEntries, readSheetEntry, usesSplitLayout } from "./sheetEntry";
import { row } from "../test-support/testRows";

describe("choosing a sheet's layout", () => {
  const cases: [string, Cell[][], boolean][] = [
    ["Contact Name in the tenth cell", [row({ J: "Contact Name" })], true],
    ["any letter case", [row({ J: "CONTACT NAME" })], true],
    ["another word in the tenth cell", [row({ J: "Email" })], false],
    ["a number in the tenth cell", [row({ J: 1 })], false],
    ["fewer than ten columns", [row({ A: "Name", I: "Contact Name" }, 9)], false],
    ["no rows", [], false],
  ];
  it.each(cases)("%s: split-column %j", (_, rows, split) => {
    expect(usesSplitLayout(rows)).toBe(split);
  });
});

describe("reading a sheet entry", () => {
  const splitHeader = row({ A: "Practice Name", J: "Contact Name" });

  it("ticks a sheet that holds practices, in the layout its header names", () => {
    const entry = readSheetEntry({
      name: "Pediatrician",
      rows: [splitHeader, row({ A: "Acme", B: "Clinic" }), row({ J: "Jane Doe" })],
    });
    expect(entry).toMatchObject({ name: "Pediatrician", selected: true });
    expect(entry.error).toBeUndefined();
    expect(entry.practices.map((group) => group.contacts.length)).toEqual([1]);
  });

  it("reads a stacked sheet when the header does not name the contact", () => {
    const entry = readSheetEntry({
      name: "Family Medicine",
      rows: [row({ A: "Name" }, 11), row({ A: "ACME CARE", D: "1 Main St" }, 11)],
    });
    expect(entry.practices.map((group) => group.practice.category)).toEqual(["Family Medicine"]);
  });

  it("leaves a sheet with only its header unticked", () => {
    expect(readSheetEntry({ name: "Empty", rows: [splitHeader] })).toEqual({
      name: "Empty",
      selected: false,
      practices: [],
    });
  });

  it("keeps a sheet's read error, unticked", () => {
    expect(readSheetEntry({ name: "Chart", error: "unreadable sheet" })).toEqual({
      name: "Chart",
      selected: false,
      practices: [],
      error: "unreadable sheet",
    });
  });
});

describe("reading a whole workbook in slices", () => {
  it("gives every sheet's entry, as reading each at once does", async () => {
    const splitHeader = row({ A: "Practice Name", J: "Contact Name" });
    // Long enough to be read over several steps, with groups crossing the steps' edges.
    const long = [splitHeader];
    for (let p = 0; p < 700; p += 1) {
      long.push(row({ A: `Practice ${p}`, B: "Clinic" }), row({ J: `Person ${p}` }));
    }
    const sheets = [
      { name: "Long", rows: long },
      { name: "Chart", error: "unreadable sheet" },
      {
        name: "Stacked",
        rows: [row({ A: "Name" }, 11), row({ A: "ACME CARE", D: "1 Main St" }, 11)],
      },
    ];
    const entries = await readSheetEntries(sheets);
    expect(entries).toEqual(sheets.map(readSheetEntry));
    expect(entries[0].practices).toHaveLength(700);
  });
});
