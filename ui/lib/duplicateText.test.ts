import { describe, expect, it } from "vitest";
import { contact, practice } from "../test-support/testRecords";
import { contactWarning, groupReasons, practiceWarning } from "./duplicateText";

describe("duplicateText", () => {
  it.each([
    ["practices", ["same_outside_id", "same_city"], "Same name, same Veeva ID, same city"],
    ["contacts", ["same_email"], "Same e-mail address"],
    [
      "contacts",
      ["same_name_same_practice", "same_name_duplicate_practices"],
      "Same name in the same practice, same name in duplicate practices",
    ],
  ] as const)("says why a group of %s was found", (kind, why, text) => {
    expect(groupReasons(kind, why)).toBe(text);
  });

  it.each([
    [
      practice({ name: "Alpha Clinic", city: "Rye" }),
      "A practice named Alpha Clinic in Rye is already stored — open it?",
    ],
    [
      practice({ name: "Alpha Clinic" }),
      "A practice named Alpha Clinic is already stored — open it?",
    ],
  ])("warns of a stored practice", (stored, text) => {
    expect(practiceWarning(stored)).toBe(text);
  });

  it.each([
    [
      contact({ salutation: "Dr.", first_name: "Ann", last_name: "Lee", practice_name: "Alpha" }),
      "A contact named Dr. Ann Lee at Alpha is already stored — open it?",
    ],
    [
      contact({ email: "ann@x.test", practice_name: "" }),
      "A contact named ann@x.test is already stored — open it?",
    ],
  ])("warns of a stored contact", (stored, text) => {
    expect(contactWarning(stored)).toBe(text);
  });
});
