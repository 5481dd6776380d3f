import { describe, expect, it } from "vitest";
import { exportMessage } from "./exportMessage";

describe("exportMessage", () => {
  it.each([
    [
      { path: "/home/ann/Contacts.xlsx", count: 1234 },
      "Exported 1,234 contacts to /home/ann/Contacts.xlsx",
    ],
    [
      { name: "Quorvel contacts 2026-12-16.csv", data: "", count: 1 },
      "Exported 1 contact to Quorvel contacts 2026-12-16.csv in your downloads",
    ],
    [{ cancelled: true as const }, null],
  ])("tells %j as %j", (outcome, message) => {
    expect(exportMessage(outcome)).toBe(message);
  });
});
