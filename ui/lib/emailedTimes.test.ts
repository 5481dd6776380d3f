import { describe, expect, it } from "vitest";
import { olderThanDays, shortDate, templateLabel, timeAgo } from "./emailedTimes";

// Local noon on 15 June 2025: the cases below stay on their local days in any time zone.
const now = new Date(2025, 5, 15, 12, 0, 0);
const localDaysAgo = (days: number, hour = 9) =>
  new Date(2025, 5, 15 - days, hour, 30, 0).toISOString();

describe("timeAgo", () => {
  it.each([
    [0, "today"],
    [1, "yesterday"],
    [2, "2 d ago"],
    [13, "13 d ago"],
    [14, "2 w ago"],
    [59, "8 w ago"],
    [60, "2 mo ago"],
    [400, "13 mo ago"],
  ])("%i local days back reads %j", (days, expected) => {
    expect(timeAgo(localDaysAgo(days), now)).toBe(expected);
  });

  it("counts calendar days, not hours: late yesterday is yesterday", () => {
    expect(timeAgo(localDaysAgo(1, 23), now)).toBe("yesterday");
    expect(timeAgo(localDaysAgo(0, 0), now)).toBe("today");
  });

  it("reads a time ahead of the clock as today", () => {
    expect(timeAgo(localDaysAgo(-3), now)).toBe("today");
  });
});

describe("shortDate", () => {
  it("gives day and month, and the year only when it is not this one", () => {
    expect(shortDate(new Date(2025, 2, 12, 10).toISOString(), now)).toBe("Mar 12");
    expect(shortDate(new Date(2024, 11, 1, 10).toISOString(), now)).toBe("Dec 1, 2024");
  });
});

describe("olderThanDays", () => {
  it("is true only past the whole number of days", () => {
    const day = 24 * 60 * 60 * 1000;
    const at = (ms: number) => new Date(now.getTime() - ms).toISOString();
    expect(olderThanDays(at(30 * day + 1000), 30, now)).toBe(true);
    expect(olderThanDays(at(30 * day - 1000), 30, now)).toBe(false);
    expect(olderThanDays(at(1000), 0, now)).toBe(true);
  });
});

describe("templateLabel", () => {
  it.each([
    ["Pediatrician", "MD", "[Pediatrician] MD"],
    ["", "MD", "[] MD"],
    ["Family", "", "[Family]"],
    ["", "", ""],
  ])("%j and %j give %j", (category, title, expected) => {
    expect(templateLabel(category, title)).toBe(expected);
  });
});
