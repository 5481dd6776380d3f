import { describe, expect, it } from "vitest";
import { addDays, dueText, localDate, localMinute, visitLine } from "./fieldDates";

describe("field dates", () => {
  it("are the local calendar's, across month and year ends and a leap day", () => {
    expect(localDate(new Date(2027, 0, 4, 23, 59))).toBe("2027-01-04");
    expect(localMinute(new Date(2027, 0, 4, 9, 5))).toBe("2027-01-04T09:05");
    expect(addDays("2027-01-31", 1)).toBe("2027-02-01");
    expect(addDays("2027-12-31", 1)).toBe("2028-01-01");
    expect(addDays("2028-02-28", 1)).toBe("2028-02-29");
    expect(addDays("2027-03-13", 7)).toBe("2027-03-20");
  });

  it("say how a practice stands in words", () => {
    const now = new Date(2027, 0, 25, 12);
    expect(dueText({ due_in_days: 6 })).toBe("due in 6 d");
    expect(dueText({ due_in_days: 0 })).toBe("due today");
    expect(dueText({ due_in_days: -3 })).toBe("overdue by 3 d");
    expect(dueText({ due_in_days: null })).toBe("");
    expect(visitLine({ last_visit: "2027-01-04T09:30", due_in_days: 6 }, now)).toBe(
      "Last visit 3 w ago · due in 6 d",
    );
    expect(visitLine({ last_visit: null, due_in_days: 0 }, now)).toBe("No visit yet · due today");
    expect(visitLine({ last_visit: "2027-01-24T09:30", due_in_days: null }, now)).toBe(
      "Last visit yesterday",
    );
    expect(visitLine({ last_visit: null, due_in_days: null }, now)).toBe("");
    expect(visitLine(undefined, now)).toBe("");
  });
});
