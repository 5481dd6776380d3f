import { describe, expect, it } from "vitest";
import { foldForSearch, foldedMatches } from "./searchFolding";

describe("foldForSearch", () => {
  it.each([
    ["Ångström", "angstrom"],
    ["José Núñez", "jose nunez"],
    ["Søren Łukasz Æbelø", "soren lukasz aebelo"],
    ["Straße", "strasse"],
    ["ÇAĞLAR", "caglar"],
    ["Dr. Smith", "dr. smith"],
    ["", ""],
    [null, ""],
  ])("folds %j to %j", (text, folded) => {
    expect(foldForSearch(text)).toBe(folded);
  });
});

describe("foldedMatches", () => {
  it.each<[string, string, string[]]>([
    ["Ångström", "angstrom", ["Ångström"]],
    ["Dr. Ann Annan", "ann", ["Ann", "Ann"]],
    ["José Núñez", "nun", ["Núñ"]],
    ["Straße", "ss", ["ß"]],
    // A letter followed by its mark as a character of its own: the mark goes with it.
    ["Cafe\u0301 Noir", "cafe", ["Cafe\u0301"]],
    ["\u{1F600} Zoë", "zoe", ["Zoë"]],
    ["Smith", "x", []],
    ["", "a", []],
  ])("in %j, %j is %j", (text, needle, found) => {
    expect(foldedMatches(text, needle).map(([start, end]) => text.slice(start, end))).toEqual(
      found,
    );
  });
});
