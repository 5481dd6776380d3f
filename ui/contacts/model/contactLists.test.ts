import { describe, expect, it } from "vitest";
import {
  categoryNames,
  compareCodePoints,
  deleteContactPrompt,
  deletePracticePrompt,
  filterContacts,
  filterPractices,
  headlineCounts,
  practiceFigures,
  contactSearchTexts,
  practiceSearchTexts,
  type CategoryFilter,
  type SentFilter,
} from "./contactLists";
import { fullName } from "../../lib/fullName";
import { placeLine } from "../../lib/placeLine";
import { contact, practice, withContacts } from "../../test-support/testRecords";

describe("fullName", () => {
  it.each([
    [{ salutation: "Dr.", first_name: "Jane", last_name: "Smith" }, "Dr. Jane Smith"],
    [{ salutation: "", first_name: "", last_name: "Smith" }, "Smith"],
    [{ salutation: "Dr.", first_name: "", last_name: "Smith" }, "Dr. Smith"],
    [{ salutation: "", first_name: "Jane", last_name: "" }, "Jane"],
    [{ salutation: "", first_name: "", last_name: "" }, ""],
    [{ salutation: " ", first_name: "Jane", last_name: "" }, "  Jane"],
  ])("%o gives %j", (parts, expected) => {
    expect(fullName(parts)).toBe(expected);
  });
});

const clinics = [
  withContacts(practice({ id: 1, name: "Alpha Clinic", category: "Derm" }), [
    { first_name: "Jane", last_name: "Smith", email: "jane@alpha.test", title: "MD" },
    { first_name: "Tom", last_name: "Brown", email: "", title: "RN", emailed: true },
  ]),
  withContacts(practice({ id: 2, name: "Beta Care", category: "derm" }), [
    {
      salutation: "Dr.",
      first_name: "Ann",
      last_name: "Lee",
      email: "ann@beta.test",
      emailed: true,
    },
  ]),
  withContacts(practice({ id: 3, name: "Gamma Ortho", category: "" }), []),
  withContacts(practice({ id: 4, name: "Delta", category: "Ortho" }), [
    { last_name: "Ng", email: "   ", title: "NP" },
  ]),
];
const everyContact = clinics.flatMap(({ contacts }) => contacts);
const followUp = { days: 30, now: new Date("2025-06-15T12:00:00Z") };

describe("category buttons", () => {
  it("lists each category once, empty included, capitals before small letters", () => {
    expect(categoryNames(clinics)).toEqual(["", "Derm", "Ortho", "derm"]);
  });

  it.each([
    ["a", "b", -1],
    ["B", "a", -1],
    ["ab", "a", 1],
    ["", "", 0],
    // Code point order, not UTF-16 unit order: U+FF5E sorts before U+1F600.
    ["\u{ff5e}", "\u{1f600}", -1],
    ["\u{e000}", "\u{10000}", -1],
    ["\u{1f600}", "\u{1f601}", -1],
    ["a\u{1f600}", "a\u{ffff}", 1],
    ["\u{d7ff}", "\u{e000}", -1],
  ])("compareCodePoints(%j, %j) has the sign of %i", (a, b, sign) => {
    expect(Math.sign(compareCodePoints(a, b))).toBe(sign);
  });
});

describe("grouped view filter", () => {
  const names = (category: CategoryFilter, search: string) =>
    filterPractices(clinics, category, search, () => practiceSearchTexts(clinics)).map(
      ({ practice: p }) => p.name,
    );

  it.each<[CategoryFilter, string, string[]]>([
    [null, "", ["Alpha Clinic", "Beta Care", "Gamma Ortho", "Delta"]],
    ["Derm", "", ["Alpha Clinic"]],
    ["derm", "", ["Beta Care"]],
    ["", "", ["Gamma Ortho"]],
    ["Gone", "", []],
    [null, "CLINIC", ["Alpha Clinic"]],
    [null, "brown", ["Alpha Clinic"]],
    [null, "dr. ann", ["Beta Care"]],
    [null, "beta.test", ["Beta Care"]],
    [null, "np", ["Delta"]],
    // A category name alone finds nothing; the text must occur in a name, e-mail or title.
    [null, "ortho", ["Gamma Ortho"]],
    // Used as typed, not trimmed.
    [null, " smith", ["Alpha Clinic"]],
    [null, "smith ", []],
    // Fields are searched one by one, never across two of them.
    [null, "smithjane", []],
    ["Derm", "lee", []],
  ])("category %j and search %j list %j", (category, search, expected) => {
    expect(names(category, search)).toEqual(expected);
  });

  it("keeps all contacts of a listed practice", () => {
    const [alpha] = filterPractices(clinics, null, "brown", () => practiceSearchTexts(clinics));
    expect(alpha.contacts).toHaveLength(2);
  });

  it("asks for the search texts only when there is a search", () => {
    const unused = () => {
      throw new Error("not needed");
    };
    expect(filterPractices(clinics, "Derm", "", unused)).toHaveLength(1);
    expect(filterContacts(everyContact, null, "Sent", "", unused, followUp)).toHaveLength(2);
  });

  it("treats a category called All as a category", () => {
    const own = [withContacts(practice({ id: 9, name: "X", category: "All" }), [])];
    const all = [...clinics, ...own];
    const listed = filterPractices(all, "All", "", () => practiceSearchTexts(all));
    expect(listed.map(({ practice: p }) => p.name)).toEqual(["X"]);
  });
});

describe("flat view filter", () => {
  const lastNames = (category: CategoryFilter, sent: SentFilter, search: string) =>
    filterContacts(
      everyContact,
      category,
      sent,
      search,
      () => contactSearchTexts(everyContact),
      followUp,
    ).map((c) => c.last_name);

  it.each<[CategoryFilter, SentFilter, string, string[]]>([
    [null, "All", "", ["Smith", "Brown", "Lee", "Ng"]],
    [null, "Sent", "", ["Brown", "Lee"]],
    [null, "Unsent", "", ["Smith", "Ng"]],
    ["Derm", "All", "", ["Smith", "Brown"]],
    ["Derm", "Unsent", "", ["Smith"]],
    [null, "All", "alpha clinic", ["Smith", "Brown"]],
    [null, "All", "rn", ["Brown"]],
    [null, "Sent", "ann@", ["Lee"]],
    [null, "All", "derm", []],
    [null, "All", "   ", ["Ng"]],
  ])("category %j, sent %j and search %j list %j", (category, sent, search, expected) => {
    expect(lastNames(category, sent, search)).toEqual(expected);
  });
});

describe("follow-up filter", () => {
  const people = [
    contact({ id: 1, last_name: "Old", email: "o@x", emailed: true }),
    contact({ id: 2, last_name: "Recent", email: "r@x", emailed: true }),
    contact({ id: 3, last_name: "Never", email: "n@x" }),
    contact({ id: 4, last_name: "NoAddress", email: "", emailed: true }),
    contact({ id: 5, last_name: "Unmarked", email: "u@x", emailed: false }),
  ];
  people[0].last_emailed_at = "2025-05-01T09:00:00Z";
  people[1].last_emailed_at = "2025-06-10T09:00:00Z";
  people[3].last_emailed_at = "2025-01-01T09:00:00Z";
  // Marked unsent since: the old e-mail still dates the last contact.
  people[4].last_emailed_at = "2025-04-01T09:00:00Z";
  const due = (days: number) =>
    filterContacts(people, null, "Follow-up due", "", () => contactSearchTexts(people), {
      days,
      now: followUp.now,
    }).map((c) => c.last_name);

  it.each<[number, string[]]>([
    [30, ["Old", "Unmarked"]],
    [60, ["Unmarked"]],
    [1, ["Old", "Recent", "Unmarked"]],
  ])("after %i days lists %j, never those never e-mailed or without an address", (days, names) => {
    expect(due(days)).toEqual(names);
  });
});

describe("figures", () => {
  it("counts the headline over every contact", () => {
    // Brown is marked but has no address: counted in neither sent nor with e-mail.
    expect(headlineCounts(everyContact)).toEqual({ sent: 1, withEmail: 3, total: 4 });
  });

  it.each([
    ["no contacts", [], { withEmail: 0, sent: 0, allSent: false, someSent: false }],
    [
      "none with e-mail",
      [{ emailed: true }],
      { withEmail: 0, sent: 0, allSent: true, someSent: false },
    ],
    [
      "some sent",
      [{ email: "a@x", emailed: true }, { email: "b@x" }],
      { withEmail: 2, sent: 1, allSent: false, someSent: true },
    ],
    [
      "all with e-mail sent",
      [{ email: "a@x", emailed: true }, { email: "" }],
      { withEmail: 1, sent: 1, allSent: true, someSent: true },
    ],
    [
      "spaces are an address",
      [{ email: " " }],
      { withEmail: 1, sent: 0, allSent: false, someSent: false },
    ],
  ])("%s", (_, people, expected) => {
    expect(practiceFigures(people.map((fields) => contact(fields)))).toEqual(expected);
  });

  it.each([
    ["Austin", "TX", "Austin, TX"],
    ["", "TX", "TX"],
    ["Austin", "", "Austin"],
    ["", "", ""],
    [null, undefined, ""],
  ])("place of %j and %j is %j", (city, state, expected) => {
    expect(placeLine(city, state)).toBe(expected);
  });
});

describe("confirmation prompts", () => {
  it.each([
    [1, 'Delete "Alpha Clinic" and its 2 contacts?'],
    [2, 'Delete "Beta Care" and its 1 contact?'],
    [3, 'Delete "Gamma Ortho" and its 0 contacts?'],
  ])("practice %i", (id, expected) => {
    const entry = clinics.find(({ practice: p }) => p.id === id)!;
    expect(deletePracticePrompt(entry.practice, clinics)).toBe(expected);
  });

  it("counts 0 contacts for a practice missing from the loaded list", () => {
    expect(deletePracticePrompt(practice({ id: 77, name: "Gone" }), clinics)).toBe(
      'Delete "Gone" and its 0 contacts?',
    );
  });

  it("names the contact by full name", () => {
    expect(deleteContactPrompt(clinics[1].contacts[0])).toBe("Delete Dr. Ann Lee?");
  });
});
