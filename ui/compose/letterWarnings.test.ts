import { describe, expect, it } from "vitest";
import { letterWarnings } from "./letterWarnings";
import type { Template } from "../api";

describe("letterWarnings", () => {
  const letter: Template = {
    id: 1,
    category: "Pediatrician",
    title: "MD",
    subject: "Update for {{practice_name}}",
    body: "Hi Dr. {{last_name}}, {{last_name}}!",
  };
  it("names each tag empty for the contact once, and each unknown tag left in the text", () => {
    expect(
      letterWarnings(
        letter,
        { subject: "Update for Alpha", body: "Hi Dr. , ! {{firstname}} {{firstname}}" },
        { last_name: "", practice_name: "Alpha" },
      ),
    ).toEqual([
      "{{last_name}} is empty for this contact",
      "{{firstname}} is not a merge tag and goes out as written",
    ]);
  });
  it("has nothing to say of a letter whose every tag has a value", () => {
    expect(
      letterWarnings(
        letter,
        { subject: "Update for Alpha", body: "Hi Dr. Lee, Lee!" },
        { last_name: "Lee", practice_name: "Alpha" },
      ),
    ).toEqual([]);
  });
  it("sends the user to their details for an empty tag of their own", () => {
    const signed = { ...letter, body: "{{my_name}} {{signature}}" };
    expect(
      letterWarnings(
        signed,
        { subject: "Update for Alpha", body: "Ann " },
        { practice_name: "Alpha", sender: { name: "Ann", company: "", phone: "", signature: "" } },
      ),
    ).toEqual(["{{signature}} is empty: fill in Your details"]);
  });
});
