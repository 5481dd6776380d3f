import { describe, expect, it } from "vitest";
import type { Cell } from "../api";
import { readStackedLayoutSheet } from "./stackedLayout";
import { row } from "../test-support/testRows";

const header = row({ A: "Name", B: "Title", C: "Phone", D: "Street", J: "Email" }, 11);
const acme = row({ A: "ACME PEDIATRICS", D: "1 Main St" }, 11);

function layout(rows: Cell[][]) {
  return readStackedLayoutSheet("Family Medicine", rows).map((group) => [
    group.practice.name,
    group.contacts.map((contact) => contact.first_name),
  ]);
}

describe("stacked layout", () => {
  it("gives nothing for an empty sheet or a header alone", () => {
    expect(readStackedLayoutSheet("Family Medicine", [])).toEqual([]);
    expect(readStackedLayoutSheet("Family Medicine", [header])).toEqual([]);
  });

  it("reads a practice row and its contact rows, numbers as plain digits", () => {
    const rows = [
      header,
      row(
        {
          A: "CEDAR FAMILY HEALTH",
          B: "ignored",
          C: 2035550100,
          D: "5 Elm St",
          E: "Stamford",
          F: "CT",
          G: 6901,
          J: "ignored@example.org",
          K: "Walk-ins on Friday",
        },
        11,
      ),
      row({ A: "Jane Smith, MD", C: "(203) 555-0111", D: "ignored", J: "js@example.org" }, 11),
      row({ A: "Li Wong RN", C: 2035550112 }, 11),
    ];
    expect(readStackedLayoutSheet("Family Medicine", rows)).toEqual([
      {
        practice: {
          name: "CEDAR FAMILY HEALTH",
          type_: "",
          veeva_id: "",
          phone: "2035550100",
          street: "5 Elm St",
          city: "Stamford",
          state: "CT",
          zip: "6901",
          category: "Family Medicine",
          notes: "Walk-ins on Friday",
        },
        contacts: [
          {
            practice_id: 0,
            salutation: "",
            first_name: "Jane",
            last_name: "Smith",
            title: "",
            email: "js@example.org",
            phone: "(203) 555-0111",
            notes: "",
            emailed: false,
          },
          {
            practice_id: 0,
            salutation: "",
            first_name: "Li",
            last_name: "Wong",
            title: "RN",
            email: "",
            phone: "2035550112",
            notes: "",
            emailed: false,
          },
        ],
      },
    ]);
  });

  const rowKindCases: [string, Record<string, Cell>, boolean][] = [
    ["a name in capitals with a street", { A: "BIRCH CLINIC", D: "2 Oak St" }, true],
    ["digits and punctuation", { A: "24/7 CARE", D: "2 Oak St" }, true],
    ["four characters", { A: "ABCD", D: "2 Oak St" }, true],
    ["three characters", { A: "ABC", D: "2 Oak St" }, false],
    ["no street", { A: "BIRCH CLINIC", C: "555" }, false],
    ["a street of white space", { A: "BIRCH CLINIC", D: "  " }, false],
    ["mixed case", { A: "Birch Clinic", D: "2 Oak St" }, false],
  ];
  it.each(rowKindCases)("a row with %s is a practice row: %j", (_, cells, isPractice) => {
    const groups = readStackedLayoutSheet("Family Medicine", [header, acme, row(cells, 11)]);
    expect(groups.map((group) => [group.practice.name, group.contacts.length])).toEqual(
      isPractice
        ? [
            ["ACME PEDIATRICS", 0],
            [cells.A, 0],
          ]
        : [["ACME PEDIATRICS", 1]],
    );
  });

  it("skips rows before the first practice, blank rows and rows without a name", () => {
    const rows = [
      header,
      row({ A: "Early Bird" }, 11),
      acme,
      row({}, 11),
      row({ A: " ", B: "MD", C: "555", J: "x@example.org" }, 11),
      row({ A: "Jane Doe" }, 11),
    ];
    expect(layout(rows)).toEqual([["ACME PEDIATRICS", ["Jane"]]]);
  });

  it("takes the title column over a title in the name", () => {
    const [group] = readStackedLayoutSheet("Family Medicine", [
      header,
      acme,
      row({ A: "Jane Smith MD", B: "NP" }, 11),
    ]);
    expect(group.contacts[0]).toMatchObject({
      first_name: "Jane Smith",
      last_name: "MD",
      title: "NP",
    });
  });
});
