import { describe, expect, it } from "vitest";
import { backupContents, backupDate, fileSize } from "./backupText";

const backup = { name: "quorvel-20261216-093000.db", taken: "2026-12-16T09:30:00", size: 1 };

describe("backup texts", () => {
  it.each([
    [999, "999 bytes"],
    [1000, "1.0 KB"],
    [84_000, "84 KB"],
    [12_400_000, "12 MB"],
    [2_500_000_000, "2.5 GB"],
  ])("gives %d bytes as %j", (bytes, text) => {
    expect(fileSize(bytes)).toBe(text);
  });

  it("says what a backup holds, or why it cannot be restored", () => {
    expect(backupContents({ ...backup, practices: 1, contacts: 1234 })).toBe(
      `1 practice · ${(1234).toLocaleString()} contacts`,
    );
    expect(backupContents({ ...backup, error: "it is damaged" })).toBe("it is damaged");
  });

  it("writes the time a backup was taken in the local format", () => {
    expect(backupDate(backup)).toBe(
      new Date(2026, 11, 16, 9, 30).toLocaleString(undefined, {
        dateStyle: "medium",
        timeStyle: "short",
      }),
    );
    expect(backupDate({ taken: "garbled" })).toBe("garbled");
  });
});
