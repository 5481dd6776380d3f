import { describe, expect, it } from "vitest";
import { storedCategoryLike } from "./storedCategory";

const stored = [
  { category: "Pediatrician", count: 12 },
  { category: "pediatrician", count: 2 },
  { category: "Family Medicine", count: 8 },
  { category: "", count: 1 },
];

describe("storedCategoryLike", () => {
  it.each([
    ["pediatrician ", "Pediatrician"],
    ["  PEDIATRICIAN", "Pediatrician"],
    ["pediatrician", "Pediatrician"],
    ["Family Medicine\u00a0", "Family Medicine"],
    ["family medicine", "Family Medicine"],
  ])("offers the stored category for %j", (typed, offered) => {
    expect(storedCategoryLike(typed, stored)).toBe(offered);
  });

  it.each([
    ["the most used way itself", "Pediatrician"],
    ["a category of its own", "Dermatology"],
    ["a category that differs in more than case", "Pediatrics"],
    ["a word inside", "Family"],
    ["nothing typed", "  "],
  ])("offers nothing for %s", (_case, typed) => {
    expect(storedCategoryLike(typed, stored)).toBeNull();
  });
});
