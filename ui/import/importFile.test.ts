import { describe, expect, it } from "vitest";
import { delimitedSheetName } from "./importFile";

describe("delimitedSheetName", () => {
  it.each([
    ["Pediatrics.csv", "Pediatrics"],
    ["Family Care.TSV", "Family Care"],
    ["export.2026.csv", "export.2026"],
    [" spaced .csv", "spaced"],
    [".csv", ".csv"],
    ["Phone contacts.vcf", "Phone contacts"],
  ])("names the sheet of %j %j", (file, sheet) => {
    expect(delimitedSheetName(file)).toBe(sheet);
  });
});
