import { describe, expect, it } from "vitest";
import { TextSearch } from "./textSearch";

const rows = [
  ["ann smith", "ann@alpha.test"],
  ["bo smithers", "bo@beta.test"],
  ["cara lee", "line\nbreak"],
  ["", "smith@gamma.test"],
];
const found = (hits: Uint8Array) => [...hits.keys()].filter((index) => hits[index] === 1);

describe("TextSearch", () => {
  it.each([
    ["smith", [0, 1, 3]],
    ["smithe", [1]],
    ["@", [0, 1, 3]],
    ["lee", [2]],
    // Never across two texts of a row.
    ["smithann", []],
    ["smith\nann", []],
    ["line\nb", [2]],
    ["nobody", []],
  ])("finds %j in rows %j", (needle, expected) => {
    expect(found(new TextSearch(rows).hits(needle))).toEqual(expected);
  });

  it("gives the same rows whatever was searched before, typing on or deleting back", () => {
    const search = new TextSearch(rows);
    const sequence = ["s", "sm", "smi", "smith", "smithe", "smith", "mi", "a", "an", "n", ""];
    for (const needle of sequence.filter((text) => text !== "")) {
      expect(found(search.hits(needle)), needle).toEqual(found(new TextSearch(rows).hits(needle)));
    }
  });

  it("keeps answering rightly after forgetting older searches", () => {
    const search = new TextSearch(rows);
    for (let round = 0; round < 3; round += 1) {
      for (const needle of "abcdefghijklmnopqrstuvwxyz@.") search.hits(needle);
      expect(found(search.hits("smith"))).toEqual([0, 1, 3]);
      expect(found(search.hits("ann"))).toEqual([0]);
    }
  });
});
