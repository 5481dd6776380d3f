import { describe, expect, it } from "vitest";
import type { Cell } from "../api";
import { readSplitLayoutSheet } from "./splitLayout";
import { row } from "../test-support/testRows";

const header = row({ A: "Practice Name", I: "Emailed", J: "Contact Name", K: "Title" });
const acme = row({ A: "Acme Pediatrics", B: "Pediatric", E: "1 Main St", F: "Rye" });

function practiceNames(rows: Cell[][]) {
  return readSplitLayoutSheet("Pediatrician", rows).map((group) => group.practice.name);
}

function contactsOf(rows: Cell[][]) {
  return readSplitLayoutSheet("Pediatrician", rows).map((group) =>
    group.contacts.map((contact) => contact.first_name),
  );
}

describe("split-column layout", () => {
  it("gives nothing for an empty sheet or a header alone", () => {
    expect(readSplitLayoutSheet("Pediatrician", [])).toEqual([]);
    expect(readSplitLayoutSheet("Pediatrician", [header])).toEqual([]);
  });

  it("reads a practice row and its contact rows, numbers as plain digits", () => {
    const rows = [
      header,
      row({
        A: " Maple Pediatrics ",
        B: "Pediatric",
        C: "VV-1000",
        D: 9145550100,
        E: "10 Main St",
        F: "Greenwich",
        G: "CT",
        H: 6830,
      }),
      row({ I: "Y", J: "Tomás Smith", K: "MD", L: "ts@example.org", M: 9145551038, N: "am" }),
    ];
    expect(readSplitLayoutSheet("Pediatrician", rows)).toEqual([
      {
        practice: {
          name: "Maple Pediatrics",
          type_: "Pediatric",
          veeva_id: "VV-1000",
          phone: "9145550100",
          street: "10 Main St",
          city: "Greenwich",
          state: "CT",
          zip: "6830",
          category: "Pediatrician",
          notes: "",
        },
        contacts: [
          {
            practice_id: 0,
            salutation: "",
            first_name: "Tomás",
            last_name: "Smith",
            title: "MD",
            email: "ts@example.org",
            phone: "9145551038",
            notes: "am",
            emailed: true,
          },
        ],
      },
    ]);
  });

  const practiceRowCases: [string, Record<string, Cell>, boolean][] = [
    ["a type", { B: "Clinic" }, true],
    ["a Veeva id", { C: "VV-1" }, true],
    ["a street", { E: "1 Main St" }, true],
    ["a city", { F: "Rye" }, true],
    ["white space only", { C: " " }, true],
    ["a number", { B: 7 }, true],
    ["true", { E: true }, true],
    ["0, false and empty text", { B: 0, C: false, E: "", F: null }, false],
    ["only a phone", { D: 9145550100 }, false],
    ["only a state and a ZIP", { G: "CT", H: 6830 }, false],
  ];
  it.each(practiceRowCases)("a named row with %s is a practice row: %j", (_, cells, isPractice) => {
    const rows = [header, acme, row({ A: "Birch Clinic", ...cells }), row({ J: "Jane Doe" })];
    const expected = isPractice ? ["Acme Pediatrics", "Birch Clinic"] : ["Acme Pediatrics"];
    expect(practiceNames(rows)).toEqual(expected);
    expect(contactsOf(rows).at(-1)).toEqual(["Jane"]);
  });

  it("does not take a row with a contact name for a practice", () => {
    const rows = [header, acme, row({ A: "Birch Clinic", B: "Clinic", J: "Jane Doe" })];
    expect(practiceNames(rows)).toEqual(["Acme Pediatrics"]);
    expect(contactsOf(rows)).toEqual([["Jane"]]);
  });

  it("skips contact rows above the first practice, blank rows and rows without a name", () => {
    const rows = [
      header,
      row({ J: "Early Bird" }),
      acme,
      row({}),
      row({ J: "   " }),
      row({ I: "Y", L: "x@example.org" }),
      row({ J: "Jane Doe" }),
      [null, "", null],
      row({ J: "John Roe" }),
    ];
    expect(contactsOf(rows)).toEqual([["Jane", "John"]]);
  });

  it("reads rows shorter than the header as empty past their end", () => {
    const rows = [header, ["Acme Pediatrics", "Clinic"], row({ J: "Jane Doe" }).slice(0, 10)];
    expect(contactsOf(rows)).toEqual([["Jane"]]);
  });

  const sentMarkCases: [Cell, boolean][] = [
    ["Y", true],
    ["y", true],
    [" Y ", true],
    ["Yes", false],
    ["N", false],
    [null, false],
    [true, false],
  ];
  it.each(sentMarkCases)("the sent mark %j gives emailed %j", (mark, emailed) => {
    const [group] = readSplitLayoutSheet("Pediatrician", [
      header,
      acme,
      row({ I: mark, J: "A B" }),
    ]);
    expect(group.contacts[0].emailed).toBe(emailed);
  });
});
