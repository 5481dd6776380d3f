import { describe, expect, it } from "vitest";
import { deleteQuestion, hasCategoryAndTitle, newTemplate, withTagAppended } from "./templateDraft";

describe("hasCategoryAndTitle", () => {
  it.each([
    ["both filled", "Pediatrician", "MD", true],
    ["padded values count as filled", " Pediatrician ", " MD", true],
    ["empty category", "", "MD", false],
    ["empty title", "Pediatrician", "", false],
    ["category of spaces", "   ", "MD", false],
    ["title of tabs and line breaks", "Pediatrician", "\t\n ", false],
    ["both empty", "", "", false],
  ])("%s", (_name, category, title, expected) => {
    expect(hasCategoryAndTitle({ ...newTemplate(), category, title })).toBe(expected);
  });
});

describe("withTagAppended", () => {
  it("makes an empty body exactly the tag, and appends again on every call", () => {
    const once = withTagAppended(newTemplate(), "{{first_name}}");
    expect(once.body).toBe("{{first_name}}");
    expect(withTagAppended(once, "{{first_name}}").body).toBe("{{first_name}}{{first_name}}");
  });

  it("adds no space or line break and leaves the other fields and the original alone", () => {
    const draft = { id: 4, category: "C", title: "T", subject: "Hi {{name}}", body: "Line\n" };
    expect(withTagAppended(draft, "{{category}}")).toEqual({
      ...draft,
      body: "Line\n{{category}}",
    });
    expect(draft.body).toBe("Line\n");
  });
});

describe("deleteQuestion", () => {
  it("names the category in brackets, then the title", () => {
    expect(
      deleteQuestion({ ...newTemplate(), category: "Pediatrician", title: "care coord." }),
    ).toBe("Delete template for [Pediatrician] care coord.?");
  });
});
