import { describe, expect, it } from "vitest";
import { contact, practice } from "../test-support/testRecords";
import {
  CONTACT_FIELDS,
  PRACTICE_FIELDS,
  defaultWinners,
  joinedNotes,
  mergedValues,
  winnerList,
} from "./mergeFields";

const alpha = practice({ id: 1, name: "Alpha Clinic", city: "Rye", notes: "Front desk" });
const alphaPc = practice({
  id: 2,
  name: "Alpha Clinic, P.C.",
  city: "Rye",
  phone: "914-555-0100",
  notes: "Parking",
});
const third = practice({
  id: 3,
  name: "Alpha Clinic LLC",
  phone: "914-555-0199",
  notes: "Front desk",
});

describe("defaultWinners", () => {
  it.each([
    ["the kept record's value when it has one", 1, "name", 1],
    ["the first other record's when the kept one has none", 1, "phone", 2],
    ["the kept record's when it is one of the others", 3, "phone", 3],
    ["the kept record's when no record has a value", 1, "zip", 1],
  ])("takes %s", (_, keep, field, winner) => {
    expect(defaultWinners(PRACTICE_FIELDS, [alpha, alphaPc, third], keep)[field]).toBe(winner);
  });

  it("names every field a caller picks, never the notes", () => {
    const winners = defaultWinners(PRACTICE_FIELDS, [alpha, alphaPc], 1);
    expect(winnerList(winners).map(({ field }) => field)).toEqual(
      PRACTICE_FIELDS.map(({ key }) => key),
    );
    expect(winners).not.toHaveProperty("notes");
  });

  it("reads a contact's practice by the name shown for it", () => {
    const ann = contact({ id: 5, practice_id: 1, practice_name: "" });
    const annie = contact({ id: 6, practice_id: 2, practice_name: "Alpha Clinic, P.C." });
    expect(defaultWinners(CONTACT_FIELDS, [ann, annie], 5).practice_id).toBe(6);
  });
});

describe("the merged record", () => {
  it("takes each field from its winner", () => {
    const winners = { ...defaultWinners(PRACTICE_FIELDS, [alpha, alphaPc], 1), name: 2 };
    const values = mergedValues(PRACTICE_FIELDS, [alpha, alphaPc], winners);
    expect([values.name, values.phone, values.city]).toEqual([
      "Alpha Clinic, P.C.",
      "914-555-0100",
      "Rye",
    ]);
  });

  it.each([
    ["the kept record's notes first, each once", 3, "Front desk\n\nParking"],
    ["from the other side", 2, "Parking\n\nFront desk"],
  ])("joins %s", (_, keep, notes) => {
    expect(joinedNotes([alpha, alphaPc, third], keep)).toBe(notes);
  });

  it("drops no note and adds none for records without", () => {
    expect(joinedNotes([practice({ id: 1 }), practice({ id: 2, notes: "  " })], 1)).toBe("");
  });
});
