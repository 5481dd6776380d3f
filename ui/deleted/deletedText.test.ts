import { describe, expect, it } from "vitest";
import type { DeletedRecord } from "../api";
import { deletedContents, deletedWhen } from "./deletedText";

const record = (over: Partial<DeletedRecord>): DeletedRecord => ({
  kind: "contact",
  id: 1,
  deleted_at: "2027-01-03T09:30:00Z",
  name: "Ann Lee",
  practice_name: "North Clinic",
  contacts: 0,
  ...over,
});

describe("deleted entries", () => {
  it("say what each was", () => {
    expect(deletedContents(record({ kind: "practice", contacts: 1 }))).toBe("Practice · 1 contact");
    expect(deletedContents(record({ kind: "practice", contacts: 12 }))).toBe(
      "Practice · 12 contacts",
    );
    expect(deletedContents(record({}))).toBe("Contact at North Clinic");
    expect(deletedContents(record({ practice_name: "" }))).toBe("Contact");
  });

  it("give the time of the delete, also where the locale is unusable", () => {
    expect(deletedWhen(record({}), "en-GB")).toContain("2027");
    expect(deletedWhen(record({}), "c")).toBe("2027-01-03 09:30");
  });
});
