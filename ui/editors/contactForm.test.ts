import { describe, expect, it } from "vitest";
import type { Contact, Practice } from "../api";
import { emptyPractice } from "../api/records";
import {
  canSaveContact,
  contactFields,
  contactRecord,
  practiceChoiceLabel,
  withPractice,
  type SaveRuleInput,
} from "./contactForm";

describe("canSaveContact", () => {
  const base: SaveRuleInput = {
    first_name: "Jane",
    last_name: "Smith",
    mode: "existing",
    chosenPracticeId: 4,
    newPracticeName: "",
  };
  it.each<[string, Partial<SaveRuleInput>, boolean]>([
    ["both names and a chosen practice", {}, true],
    ["only a first name", { last_name: "" }, true],
    ["only a last name", { first_name: "" }, true],
    ["neither name", { first_name: "", last_name: "" }, false],
    ["names of spaces only", { first_name: "  ", last_name: "\t" }, false],
    ["no practice chosen", { chosenPracticeId: 0 }, false],
    [
      "a practice name typed but the mode is existing",
      { chosenPracticeId: 0, newPracticeName: "BCHP" },
      false,
    ],
    [
      "a new practice with a name",
      { mode: "new", chosenPracticeId: 0, newPracticeName: "BCHP" },
      true,
    ],
    ["a new practice without a name", { mode: "new", newPracticeName: "" }, false],
    ["a new practice named with spaces only", { mode: "new", newPracticeName: "   " }, false],
    [
      "a new practice and no names",
      { mode: "new", newPracticeName: "BCHP", first_name: "", last_name: "" },
      false,
    ],
  ])("%s -> %s", (_case, change, expected) => {
    expect(canSaveContact({ ...base, ...change })).toBe(expected);
  });
});

describe("practiceChoiceLabel", () => {
  it.each([
    [{ name: "BCHP", city: "Briarcliff", state: "NY" }, "BCHP · Briarcliff, NY"],
    [{ name: "BCHP", city: "Briarcliff", state: "" }, "BCHP · Briarcliff, "],
    [{ name: "BCHP", city: "", state: "NY" }, "BCHP"],
  ])("%j -> %s", (practice, expected) => {
    expect(practiceChoiceLabel(practice)).toBe(expected);
  });
});

const loaded: Contact = {
  id: 12,
  practice_id: 3,
  practice_name: "Briarcliff Pediatric",
  practice_category: "Pediatrician",
  practice_city: "Briarcliff",
  practice_state: "NY",
  salutation: "Prof.",
  first_name: " Jane ",
  last_name: "Smith",
  title: "MD",
  email: " jane@x.com",
  phone: "",
  emailed: true,
  notes: "n",
};

describe("contactRecord", () => {
  it("keeps the identifier and the e-mailed state of the edited contact, and no practice fields", () => {
    const record = contactRecord(loaded, 9, contactFields(loaded));
    expect(record).toEqual({
      id: 12,
      practice_id: 9,
      salutation: "Prof.",
      first_name: " Jane ",
      last_name: "Smith",
      title: "MD",
      email: " jane@x.com",
      phone: "",
      notes: "n",
      emailed: true,
    });
    expect(Object.keys(record)).toEqual([
      "id",
      "practice_id",
      "salutation",
      "first_name",
      "last_name",
      "title",
      "email",
      "phone",
      "notes",
      "emailed",
    ]);
  });

  it("has no identifier and is not e-mailed when adding", () => {
    const record = contactRecord(undefined, 4, { ...contactFields(undefined), last_name: "Lee" });
    expect("id" in record).toBe(false);
    expect(record).toMatchObject({ practice_id: 4, last_name: "Lee", emailed: false });
  });

  it("starts every field empty when adding", () => {
    expect(Object.values(contactFields(undefined))).toEqual(["", "", "", "", "", "", ""]);
  });
});

describe("withPractice", () => {
  const p = (id: number, name: string): Practice => ({ ...emptyPractice(), id, name });
  it.each([
    ["in name order", [p(1, "Alpha"), p(2, "Gamma")], "Beta", [1, 9, 2]],
    ["at the end", [p(1, "Alpha")], "Zeta", [1, 9]],
    ["at the start", [p(1, "Beta")], "Alpha", [9, 1]],
    ["after practices of the same name", [p(1, "Beta"), p(2, "Beta")], "Beta", [1, 2, 9]],
    ["into an empty list", [], "Alpha", [9]],
  ])("places a new practice %s", (_case, choices, name, expected) => {
    expect(withPractice(choices, p(9, name)).map((x) => x.id)).toEqual(expected);
  });
});
