import { describe, expect, it, vi } from "vitest";
import { counted, userNumbers } from "./counted";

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

describe("userNumbers", () => {
  it("serves a desktop whose language is no language tag (LANG=C names it c)", () => {
    const language = vi.spyOn(navigator, "language", "get").mockReturnValue("c");
    expect(userNumbers().format(1612)).toMatch(/^1\D?612$/);
    language.mockRestore();
  });
});
