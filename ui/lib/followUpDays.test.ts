import { describe, expect, it } from "vitest";
import { parseDays } from "./followUpDays";

describe("parseDays", () => {
  it.each<[string, number | null]>([
    ["30", 30],
    [" 7 ", 7],
    ["0", 0],
    ["3650", 3650],
    ["3651", null],
    ["", null],
    ["-1", null],
    ["2.5", null],
    ["1e2", null],
    ["x", null],
  ])("%j gives %j", (text, expected) => {
    expect(parseDays(text)).toBe(expected);
  });
});
