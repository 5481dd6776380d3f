import { describe, expect, it } from "vitest";
import { groupContacts } from "./practiceGroups";
import { contact, practice } from "../../test-support/testRecords";

const alpha = practice({ id: 7, name: "Alpha" });
const beta = practice({ id: 3, name: "Beta" });
const empty = practice({ id: 9, name: "Empty" });

describe("groupContacts", () => {
  it("keeps the practices' order, empty practices included, and gives each its contacts", () => {
    const contacts = [
      contact({ id: 1, practice_id: 7, last_name: "A" }),
      contact({ id: 2, practice_id: 3, last_name: "B" }),
      contact({ id: 3, practice_id: 7, last_name: "C" }),
    ];
    const tree = groupContacts([beta, alpha, empty], contacts);
    expect(tree.map(({ practice: p, contacts: c }) => [p.name, c.map(({ id }) => id)])).toEqual([
      ["Beta", [2]],
      ["Alpha", [1, 3]],
      ["Empty", []],
    ]);
    // The grouped view shows the very records of the flat list.
    expect(tree[1].contacts[0]).toBe(contacts[0]);
  });

  it.each([
    [
      "last name first",
      [
        ["b", "a", 1],
        ["a", "z", 2],
      ],
      [2, 1],
    ],
    [
      "then first name",
      [
        ["s", "b", 1],
        ["s", "a", 2],
      ],
      [2, 1],
    ],
    [
      "then identifier",
      [
        ["s", "a", 5],
        ["s", "a", 4],
      ],
      [4, 5],
    ],
    [
      "capitals before small letters",
      [
        ["smith", "", 1],
        ["Smith", "", 2],
      ],
      [2, 1],
    ],
    [
      "code point order beyond U+FFFF",
      [
        ["\u{1f600}", "", 1],
        ["\u{ff5e}", "", 2],
      ],
      [2, 1],
    ],
    [
      "a shorter name first",
      [
        ["Ng", "", 1],
        ["N", "", 2],
      ],
      [2, 1],
    ],
  ] as const)("orders a practice's contacts: %s", (_, rows, expected) => {
    const contacts = rows.map(([last_name, first_name, id]) =>
      contact({ id, practice_id: 7, last_name, first_name }),
    );
    expect(groupContacts([alpha], contacts)[0].contacts.map(({ id }) => id)).toEqual(expected);
  });

  it("leaves out a contact whose practice is not listed", () => {
    const tree = groupContacts([alpha], [contact({ id: 1, practice_id: 42 })]);
    expect(tree).toEqual([{ practice: alpha, contacts: [] }]);
  });
});
