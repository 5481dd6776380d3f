import { describe, expect, it } from "vitest";
import type { PracticeWithContacts } from "../api";
import { practice, withContacts } from "../test-support/testRecords";
import { contactCount, groupsNotStored, selectedGroups } from "./selection";
import type { SheetEntry } from "./sheetEntry";

function group(name: string, contacts = 0): PracticeWithContacts {
  return withContacts(practice({ name }), Array(contacts).fill({ first_name: "A" }));
}

const stored = (...names: string[]) => names.map((name) => group(name).practice);

describe("sheet selection", () => {
  const entries: SheetEntry[] = [
    { name: "One", selected: true, practices: [group("A", 2), group("B", 1)] },
    { name: "Two", selected: false, practices: [group("C", 5)] },
    { name: "Three", selected: true, practices: [group("D")] },
  ];

  it("takes the groups of the ticked sheets in order and counts their contacts", () => {
    const groups = selectedGroups(entries);
    expect(groups.map((item) => item.practice.name)).toEqual(["A", "B", "D"]);
    expect(contactCount(groups)).toBe(3);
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
