import { describe, expect, it } from "vitest";
import type { Template } from "../api";
import { pickTemplate } from "./pickTemplate";

const t = (id: number, category: string, title: string): Template => ({
  id,
  category,
  title,
  subject: "",
  body: "",
});

const templates = [
  t(1, "Dermatology", "MD"),
  t(2, "Pediatrician", "NP"),
  t(3, "Pediatrician", "MD"),
  t(4, "Pediatrician", "MD"),
  t(5, "", "RN"),
];

describe("pickTemplate", () => {
  it.each([
    ["category and title match", "Pediatrician", "MD", 3],
    ["letter case is ignored on both", "PEDIATRICIAN", "md", 3],
    ["a title with a trailing space gets the category's first", "Pediatrician", "MD ", 2],
    ["an unknown title gets the category's first", "Pediatrician", "OM", 2],
    ["a category without templates gets the first of all", "Cardiology", "MD", 1],
    ["a category with a trailing space is another category", "Dermatology ", "MD", 1],
    ["an empty category matches an empty template category", "", "RN", 5],
    ["a missing category counts as empty", null, "RN", 5],
    ["a missing title counts as empty", "Pediatrician", null, 2],
  ])("%s", (_case, category, title, expected) => {
    const contact = { practice_category: category, title: title as string };
    expect(pickTemplate(templates, contact)?.id).toBe(expected);
  });

  it("gives none when there are no templates", () => {
    expect(pickTemplate([], { practice_category: "Pediatrician", title: "MD" })).toBeUndefined();
  });
});
