import { describe, expect, it } from "vitest";
import {
  sortFn_alphanumeric,
  sortFn_basic,
  sortFn_text,
  type SortingState,
} from "@tanstack/react-table";
import type { Contact } from "../../api";
import { sortListed, startsDescending, type SortableColumn } from "../views/flatColumns";
import { chooseComparison, toggleSortKey } from "./flatSorting";
import { contact } from "../../test-support/testRecords";

const sorted = (rows: Contact[], sorting: SortingState) => sortListed(rows, sorting);

const byPractice = (names: string[]) =>
  names.map((practice_name, index) => contact({ id: index, practice_name }));
const practiceNames = (rows: Contact[]) => rows.map((row) => row.practice_name);

describe("column comparison", () => {
  it.each([
    // Case is ignored whatever the number of rows (ten or fewer, or more).
    [
      ["beta", "Alpha", "alpha", "Beta"],
      ["Alpha", "alpha", "beta", "Beta"],
    ],
    [
      ["b", "a", "C", "d", "E", "f", "G", "h", "I", "j", "K", "l"],
      ["a", "b", "C", "d", "E", "f", "G", "h", "I", "j", "K", "l"],
    ],
    // One value with a digit anywhere switches the column to natural order.
    [
      ["Clinic 10", "clinic 9", "Clinic 2", "Alpha"],
      ["Alpha", "Clinic 2", "clinic 9", "Clinic 10"],
    ],
    [
      ["a10b", "a10", "a9z", "a"],
      ["a", "a9z", "a10", "a10b"],
    ],
    // Other characters come before digits; equal runs, fewer runs first; a run of other
    // characters compares as a whole ("x" before "xa", so "x1" before "xa").
    [
      ["1", "a10", "a", "a2", "a1"],
      ["a", "a1", "a2", "a10", "1"],
    ],
    [
      ["x1", "xa", "x"],
      ["x", "x1", "xa"],
    ],
    [
      ["007", "7", "10"],
      ["007", "7", "10"],
    ],
  ])("%j sorts ascending to %j", (names, expected) => {
    expect(practiceNames(sorted(byPractice(names), [{ id: "practice", desc: false }]))).toEqual(
      expected,
    );
  });

  it("puts not sent before sent, and sent first descending", () => {
    const rows = [false, true, false, true].map((emailed, id) => contact({ id, emailed }));
    const ids = (desc: boolean) => sorted(rows, [{ id: "status", desc }]).map((row) => row.id);
    expect(ids(false)).toEqual([0, 2, 1, 3]);
    expect(ids(true)).toEqual([1, 3, 0, 2]);
  });

  it("compares key by key and keeps the listed order of equal rows", () => {
    const rows = [
      contact({ id: 0, title: "MD", practice_category: "b" }),
      contact({ id: 1, title: "RN", practice_category: "a" }),
      contact({ id: 2, title: "md", practice_category: "a" }),
      contact({ id: 3, title: "MD", practice_category: "a" }),
    ];
    const ids = (sorting: SortingState) => sorted(rows, sorting).map((row) => row.id);
    expect(ids([{ id: "title", desc: false }])).toEqual([0, 2, 3, 1]);
    expect(
      ids([
        { id: "title", desc: false },
        { id: "category", desc: true },
      ]),
    ).toEqual([0, 2, 3, 1]);
    expect(
      ids([
        { id: "category", desc: false },
        { id: "title", desc: true },
      ]),
    ).toEqual([1, 2, 3, 0]);
  });

  it("puts the never e-mailed last in both directions of the last e-mail", () => {
    const times = [undefined, "2026-01-02T08:00:00Z", null, "2026-01-01T09:30:00Z"];
    const rows = times.map((last_emailed_at, id) => contact({ id, last_emailed_at }));
    const ids = (desc: boolean) => sorted(rows, [{ id: "lastEmailed", desc }]).map((row) => row.id);
    expect(ids(false)).toEqual([3, 1, 0, 2]);
    expect(ids(true)).toEqual([1, 3, 0, 2]);
  });

  it("chooses the comparison from the listed contacts only", () => {
    const rows = byPractice(["Clinic 10", "Clinic b", "Clinic 9", "clinic A"]);
    const byName = [{ id: "practice", desc: false }];
    expect(practiceNames(sorted([rows[0], rows[2]], byName))).toEqual(["Clinic 9", "Clinic 10"]);
    expect(practiceNames(sorted([rows[1], rows[3]], byName))).toEqual(["clinic A", "Clinic b"]);
    // With a digit among the listed names the order is natural.
    expect(practiceNames(sorted(rows, byName))).toEqual([
      "Clinic 9",
      "Clinic 10",
      "clinic A",
      "Clinic b",
    ]);
  });

  it.each([
    [["a", "b"], sortFn_text],
    [["a", "b2"], sortFn_alphanumeric],
    [[true, false], sortFn_basic],
    [[], sortFn_basic],
  ])("values %j choose %o", (values, expected) => {
    expect(chooseComparison(values)).toBe(expected);
  });
});

describe("first direction", () => {
  it.each<[SortableColumn, boolean]>([
    ["title", false],
    ["practice", false],
    ["category", false],
    ["email", false],
    ["status", true],
  ])("%s starts descending: %j", (column, expected) => {
    expect(startsDescending(column, [contact()])).toBe(expected);
  });
});

describe("sort key cycle", () => {
  const T = { id: "title", desc: false };
  const Td = { id: "title", desc: true };
  const S = { id: "status", desc: true };
  const Sa = { id: "status", desc: false };
  const P = { id: "practice", desc: false };
  const Pd = { id: "practice", desc: true };

  it.each<[string, SortingState, string, boolean, boolean, SortingState]>([
    ["plain click starts a text column ascending", [], "title", false, false, [T]],
    ["then descending", [T], "title", false, false, [Td]],
    ["then off", [Td], "title", false, false, []],
    ["plain click starts Status descending", [], "status", true, false, [S]],
    ["then ascending", [S], "status", true, false, [Sa]],
    ["then off", [Sa], "status", true, false, []],
    ["plain click on another column replaces the key", [T], "practice", false, false, [P]],
    ["Shift adds a key after the others", [T], "status", true, true, [T, S]],
    ["Shift with no keys starts the only key", [], "status", true, true, [S]],
    ["Shift cycles a key in place", [T, S], "title", false, true, [Td, S]],
    ["Shift drops a key at the end of its cycle", [Td, S], "title", false, true, [S]],
    ["keys are not limited", [T, S], "practice", false, true, [T, S, P]],
    ["plain click on the last key cycles only it", [T, P], "practice", false, false, [T, Pd]],
    ["and drops only it", [T, Pd], "practice", false, false, [T]],
    ["plain click on an earlier key keeps it alone, cycled", [T, P], "title", false, false, [Td]],
    ["an earlier key at its end restarts ascending", [Sa, P], "status", true, false, [Sa]],
    ["plain click on a new column replaces all keys", [T, P], "status", true, false, [S]],
  ])("%s", (_, keys, column, firstDesc, shift, expected) => {
    expect(toggleSortKey(keys, column, firstDesc, shift)).toEqual(expected);
  });
});

describe("next visit", () => {
  // Practice 1 is due on the 10th, practice 2 on the 3rd, practice 3 has no interval.
  const dues = new Map([
    [1, "2027-01-10"],
    [2, "2027-01-03"],
  ]);
  const nextVisitOf = (listed: Contact) => dues.get(listed.practice_id);
  const people = [
    contact({ id: 1, practice_id: 3, last_name: "None" }),
    contact({ id: 2, practice_id: 1, last_name: "Later" }),
    contact({ id: 3, practice_id: 2, last_name: "Sooner" }),
  ];
  const order = (desc: boolean) =>
    sortListed(people, [{ id: "nextVisit", desc }], nextVisitOf).map((c) => c.last_name);

  it("sorts the soonest first, and a practice without an interval last both ways", () => {
    expect(startsDescending("nextVisit", people)).toBe(false);
    expect(order(false)).toEqual(["Sooner", "Later", "None"]);
    expect(order(true)).toEqual(["Later", "Sooner", "None"]);
  });
});
