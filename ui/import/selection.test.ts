import { describe, expect, it } from "vitest";
import type { PracticeWithContacts } from "../api";
import { practice, withContacts } from "../test-support/testRecords";
import {
  contactCount,
  groupsNotStored,
  practicesOf,
  selectedSheets,
  selectedTotals,
} from "./selection";
import { sheetEntryOf, type SheetRead } from "./sheetEntry";

function group(name: string, contacts = 0): PracticeWithContacts {
  return withContacts(practice({ name }), Array(contacts).fill({ first_name: "A" }));
}

const stored = (...names: string[]) => names.map((name) => group(name).practice);

describe("sheet selection", () => {
  const sheets: SheetRead[] = [
    { name: "One", selected: true, practices: [group("A", 2), group("B", 1)] },
    { name: "Two", selected: false, practices: [group("C", 5)] },
    { name: "Three", selected: true, practices: [group("D")] },
  ];
  const entries = sheets.map(sheetEntryOf);

  it("counts what the ticked sheets hold and takes their groups in order", () => {
    expect(entries[0]).toEqual({ name: "One", selected: true, practiceCount: 2, contactCount: 3 });
    expect(selectedTotals(entries)).toEqual({ practices: 3, contacts: 3 });
    const groups = practicesOf(sheets, selectedSheets(entries));
    expect(groups.map((item) => item.practice.name)).toEqual(["A", "B", "D"]);
    expect(contactCount(groups)).toBe(3);
  });

  it("refuses a sheet position the file does not have", () => {
    expect(() => practicesOf(sheets, [3])).toThrow("the file has no sheet 4");
  });
});

describe("leaving out stored practices", () => {
  const cases: [string, string[], string[], string[]][] = [
    ["nothing stored", [], ["Acme Pediatrics"], ["Acme Pediatrics"]],
    ["another letter case", ["Acme pediatrics"], ["Acme Pediatrics"], []],
    ["spaces around the stored name", ["  Acme Pediatrics "], ["Acme Pediatrics"], []],
    ["spaces around the file's name", ["Acme Pediatrics"], [" ACME PEDIATRICS "], []],
    ["a similar name", ["Acme Pediatrics"], ["Acme Pediatrics 2"], ["Acme Pediatrics 2"]],
    ["the same new name twice", ["Other"], ["Birch", "Birch"], ["Birch", "Birch"]],
  ];
  it.each(cases)("%s", (_, storedNames, fileNames, kept) => {
    const groups = fileNames.map((name) => group(name, 2));
    const result = groupsNotStored(groups, stored(...storedNames));
    expect(result.map((item) => item.practice.name)).toEqual(kept);
  });
});
