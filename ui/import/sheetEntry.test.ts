import { describe, expect, it } from "vitest";
import type { Cell } from "../api";
import { readSheet, usesSplitLayout } from "./sheetEntry";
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
    const entry = readSheet({
      name: "Pediatrician",
      rows: [splitHeader, row({ A: "Acme", B: "Clinic" }), row({ J: "Jane Doe" })],
    });
    expect(entry).toMatchObject({ name: "Pediatrician", selected: true });
    expect(entry.error).toBeUndefined();
    expect(entry.practices.map((group) => group.contacts.length)).toEqual([1]);
  });

  it("reads a stacked sheet when the header does not name the contact", () => {
    const entry = readSheet({
      name: "Family Medicine",
      rows: [row({ A: "Name" }, 11), row({ A: "ACME CARE", D: "1 Main St" }, 11)],
    });
    expect(entry.practices.map((group) => group.practice.category)).toEqual(["Family Medicine"]);
  });

  it("leaves a sheet with only its header unticked", () => {
    expect(readSheet({ name: "Empty", rows: [splitHeader] })).toEqual({
      name: "Empty",
      selected: false,
      practices: [],
    });
  });

  it("keeps a sheet's read error, unticked", () => {
    expect(readSheet({ name: "Chart", error: "unreadable sheet" })).toEqual({
      name: "Chart",
      selected: false,
      practices: [],
      error: "unreadable sheet",
    });
  });
});
