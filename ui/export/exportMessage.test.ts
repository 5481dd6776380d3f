import { describe, expect, it } from "vitest";
import { exportMessage } from "./exportMessage";

describe("exportMessage", () => {
  it.each([
    [
      { path: "/home/ann/Contacts.xlsx", count: 1234, cut: 0 },
      "Exported 1,234 contacts to /home/ann/Contacts.xlsx",
    ],
    [
      { name: "Quorvel contacts 2026-12-16.csv", download: "/download/0", count: 1, cut: 0 },
      "Exported 1 contact to Quorvel contacts 2026-12-16.csv in your downloads",
    ],
    [
      { path: "/home/ann/Contacts.xlsx", count: 3, cut: 1 },
      "Exported 3 contacts to /home/ann/Contacts.xlsx. 1 value was longer than a workbook cell holds (32,767 characters) and cut there.",
    ],
    [
      { path: "/home/ann/Contacts.xlsx", count: 3, cut: 2000 },
      "Exported 3 contacts to /home/ann/Contacts.xlsx. 2,000 values were longer than a workbook cell holds (32,767 characters) and cut there.",
    ],
    [{ cancelled: true as const }, null],
  ])("tells %j as %j", (outcome, message) => {
    expect(exportMessage(outcome)).toBe(message);
  });
});
