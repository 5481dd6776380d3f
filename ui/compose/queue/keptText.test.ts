import { describe, expect, it } from "vitest";
import type { MergeContact } from "../../lib/mergeTags";
import { contact } from "../../test-support/testRecords";
import { mergeTemplate } from "../mergeTemplate";
import { keptText } from "./keptText";

const jane: MergeContact = {
  ...contact({ salutation: "Dr.", first_name: "Jane", last_name: "Smith" }),
  practice_name: "Alpha Clinic",
  practice_phone: "",
};
const bo: MergeContact = {
  ...contact({ first_name: "Bo", last_name: "Lee" }),
  practice_name: "Beta Care",
  practice_phone: "",
};

const TEMPLATE = "Dear {{name}},\nnews for {{practice_name}}. Call {{practice_phone}} soon.";

describe("keptText", () => {
  const cases: {
    label: string;
    edit: (merged: string) => string;
    kept: string;
    /** The user typed a tag, which this letter sends as typed and the others fill in. */
    typedTag?: boolean;
  }[] = [
    { label: "untouched keeps every tag", edit: (text) => text, kept: TEMPLATE },
    {
      label: "a word changed outside the tags",
      edit: (text) => text.replace("news", "a leaflet"),
      kept: "Dear {{name}},\na leaflet for {{practice_name}}. Call {{practice_phone}} soon.",
    },
    {
      label: "a changed value becomes the text typed",
      edit: (text) => text.replace("Dr. Jane Smith", "Jane"),
      kept: "Dear Jane,\nnews for {{practice_name}}. Call {{practice_phone}} soon.",
    },
    {
      label: "a tag typed by the user stays a tag",
      edit: (text) => `${text}\n{{first_name}}, see you.`,
      kept: `${TEMPLATE}\n{{first_name}}, see you.`,
      typedTag: true,
    },
    {
      label: "text typed where a tag had no value stands for it",
      edit: (text) => text.replace("Call  soon", "Call 555-0100 soon"),
      kept: "Dear {{name}},\nnews for {{practice_name}}. Call 555-0100 soon.",
    },
    {
      label: "everything replaced",
      edit: () => "Hello",
      kept: "Hello",
    },
  ];

  it.each(cases)("$label", ({ edit, kept, typedTag }) => {
    const edited = edit(mergeTemplate(TEMPLATE, jane));
    const text = keptText(TEMPLATE, jane, edited);
    expect(text).toBe(kept);
    // It reads as the user wrote it for this contact, and is filled in afresh for another.
    if (!typedTag) expect(mergeTemplate(text, jane)).toBe(edited);
  });

  it("fills the kept tags for the next contact", () => {
    const edited = mergeTemplate(TEMPLATE, jane).replace("news", "a leaflet");
    expect(mergeTemplate(keptText(TEMPLATE, jane, edited), bo)).toBe(
      "Dear Bo Lee,\na leaflet for Beta Care. Call  soon.",
    );
  });
});
