import { describe, expect, it } from "vitest";
import { counted } from "./counted";

describe("counted", () => {
  it.each([
    [0, "practice", undefined, "0 practices"],
    [1, "practice", undefined, "1 practice"],
    [1612, "contact", undefined, "1,612 contacts"],
    [1, "value was", "values were", "1 value was"],
    [2, "value was", "values were", "2 values were"],
  ])("counts %d %s", (count, noun, plural, text) => {
    expect(counted(count, noun, plural)).toBe(text);
  });
});
