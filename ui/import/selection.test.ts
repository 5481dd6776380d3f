import { describe, expect, it } from "vitest";
import { selectedSheets, selectedTotals } from "./selection";
import type { SheetEntry } from "./sheetReader";

describe("sheet selection", () => {
  const entries: SheetEntry[] = [
    { name: "One", selected: true, practiceCount: 2, contactCount: 3 },
    { name: "Two", selected: false, practiceCount: 1, contactCount: 5 },
    { name: "Three", selected: true, practiceCount: 1, contactCount: 0 },
    { name: "Broken", selected: false, practiceCount: 0, contactCount: 0, error: "bad" },
  ];

  it("counts what the ticked sheets hold and names their positions in order", () => {
    expect(selectedTotals(entries)).toEqual({ practices: 3, contacts: 3 });
    expect(selectedSheets(entries)).toEqual([0, 2]);
  });

  it("counts nothing when no sheet is ticked", () => {
    const none = entries.map((entry) => ({ ...entry, selected: false }));
    expect(selectedTotals(none)).toEqual({ practices: 0, contacts: 0 });
    expect(selectedSheets(none)).toEqual([]);
  });
});
