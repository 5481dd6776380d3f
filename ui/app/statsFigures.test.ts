import { describe, expect, it } from "vitest";
import { coverageText, sentPercentage } from "./statsFigures";

describe("sentPercentage", () => {
  it.each([
    [0, 0, 0],
    [5, 0, 0],
    [1, 8, 13],
    [1, 3, 33],
    [2, 3, 67],
    [29, 200, 14],
    [1, 200, 1],
    [7, 20, 35],
    [20, 20, 100],
  ])("%i of %i is %i%%", (sent, with_email, expected) => {
    expect(sentPercentage({ sent, with_email })).toBe(expected);
  });
});

describe("coverageText", () => {
  it.each([
    [0, 0, "0% (0 of 0)"],
    [3, 2, "67% (2 of 3)"],
    [200, 29, "14% (29 of 200)"],
    [4, 4, "100% (4 of 4)"],
  ])("%i planned, %i within: %s", (planned, within, expected) => {
    expect(coverageText({ planned, within })).toBe(expected);
  });
});
