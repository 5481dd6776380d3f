import { describe, expect, it } from "vitest";
import {
  NOTHING_SELECTED,
  deletePlan,
  keepShown,
  selectAll,
  selectionText,
  toggle,
  type Selection,
  type ShownRecords,
} from "./selection";

// Practice 1 holds contacts 11 and 12, practice 2 holds 21, practice 3 holds 31 and 32.
const shown: ShownRecords = {
  contacts: [11, 12, 21, 31, 32],
  practices: [1, 2, 3],
  contactsOf: (id) => ({ 1: [11, 12], 2: [21], 3: [31, 32] })[id] ?? [],
};
const ids = (selection: Selection) => ({
  contacts: [...selection.contacts].sort(),
  practices: [...selection.practices].sort(),
});

describe("selection", () => {
  it("turns one record over, and Shift selects the range from the last click in shown order", () => {
    let selection = toggle(NOTHING_SELECTED, shown, "contact", 32, false);
    selection = toggle(selection, shown, "contact", 12, true);
    expect(ids(selection).contacts).toEqual([12, 21, 31, 32]);
    selection = toggle(selection, shown, "contact", 21, false);
    expect(ids(selection).contacts).toEqual([12, 31, 32]);
  });

  it("takes a practice's contacts with its box, also along a Shift range", () => {
    let selection = toggle(NOTHING_SELECTED, shown, "practice", 1, false);
    expect(ids(selection)).toEqual({ contacts: [11, 12], practices: [1] });
    selection = toggle(selection, shown, "practice", 3, true);
    expect(ids(selection)).toEqual({ contacts: [11, 12, 21, 31, 32], practices: [1, 2, 3] });
    selection = toggle(selection, shown, "practice", 2, false);
    expect(ids(selection)).toEqual({ contacts: [11, 12, 31, 32], practices: [1, 3] });
  });

  it("selects all shown, and keeps only what is still shown after a filter", () => {
    const all = selectAll(shown, true);
    expect(ids(all).practices).toEqual([1, 2, 3]);
    expect(selectAll(shown, false).practices.size).toBe(0);
    const filtered = keepShown(all, {
      contacts: [31, 32],
      practices: [3],
      contactsOf: () => [31, 32],
    });
    expect(ids(filtered)).toEqual({ contacts: [31, 32], practices: [3] });
    expect(keepShown(filtered, shown)).toBe(filtered);
  });

  it("says what is selected", () => {
    expect(selectionText(toggle(NOTHING_SELECTED, shown, "contact", 11, false))).toBe(
      "1 contact selected",
    );
    expect(selectionText(selectAll(shown, true))).toBe("3 practices and 5 contacts selected");
  });
});

describe("deleting the selection", () => {
  const practices = [
    { practice: { id: 1 }, contacts: [{ id: 11 }, { id: 12 }, { id: 13 }] },
    { practice: { id: 2 }, contacts: [{ id: 21 }] },
    { practice: { id: 3 }, contacts: [] },
  ];
  const selected = (contacts: number[], practiceIds: number[]): Selection => ({
    contacts: new Set(contacts),
    practices: new Set(practiceIds),
    anchor: null,
  });

  it("asks once, naming the practices and all their contacts", () => {
    const plan = deletePlan(selected([11, 12, 21], [1, 2]), practices);
    expect(plan.question).toBe("Delete 2 practices and their 4 contacts?");
    expect(plan.practiceIds).toEqual([1, 2]);
    expect(plan.contactIds).toEqual([]);
  });

  it("names contacts of other practices apart, and contacts alone plainly", () => {
    expect(deletePlan(selected([11, 21], [2]), practices).question).toBe(
      "Delete 1 practice and its 1 contact, and 1 other contact?",
    );
    const contacts = deletePlan(selected([11, 12], []), practices);
    expect(contacts.question).toBe("Delete 2 contacts?");
    expect(contacts.done).toBe("Deleted 2 contacts");
  });
});
