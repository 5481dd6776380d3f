import { describe, expect, it } from "vitest";
import { foldForSearch } from "./searchFolding";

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
