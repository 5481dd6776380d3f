import { describe, expect, it } from "vitest";
import { sortFn_alphanumeric } from "@tanstack/react-table";
import { naturalKey } from "./naturalKey";

const sign = (value: number) => Math.sign(value);
const compareKeys = (a: string, b: string) => (a === b ? 0 : a > b ? 1 : -1);
const alphanumeric = sortFn_alphanumeric.sort as (a: string, b: string) => number;

describe("naturalKey", () => {
  it("orders texts as TanStack's natural order does", () => {
    let seed = 11;
    const next = (n: number) => ((seed = (seed * 1103515245 + 12345) % 2147483648), seed % n);
    // Digits, zeros, letters, a space and punctuation, in short runs that often share a start.
    const alphabet = ["0", "0", "1", "2", "9", "a", "b", "x", " ", "-", "é"];
    const text = () =>
      Array.from({ length: next(7) }, () => alphabet[next(alphabet.length)]).join("");
    for (let pair = 0; pair < 20000; pair += 1) {
      const a = text();
      const b = next(4) === 0 ? a + text() : text();
      expect([a, b, sign(compareKeys(naturalKey(a), naturalKey(b)))]).toEqual([
        a,
        b,
        sign(alphanumeric(a, b)),
      ]);
    }
  });

  it.each([
    ["clinic 9", "clinic 10", -1],
    ["007", "7", 0],
    ["x", "xa", -1],
    ["x1", "xa", -1],
    ["a", "1", -1],
    ["123456789012345678901", "123456789012345678902", -1],
  ])("%j against %j gives %i", (a, b, expected) => {
    expect(sign(compareKeys(naturalKey(a), naturalKey(b)))).toBe(expected);
  });
});
