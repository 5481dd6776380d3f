import type { SheetEntry } from "./sheetReader";

/** The positions of the ticked sheets, in workbook order. */
export function selectedSheets(entries: readonly SheetEntry[]): number[] {
  return entries.flatMap((entry, index) => (entry.selected ? [index] : []));
}

/** How many practices and contacts the ticked sheets hold together. */
export function selectedTotals(entries: readonly SheetEntry[]) {
  const ticked = entries.filter((entry) => entry.selected);
  return {
    practices: ticked.reduce((sum, entry) => sum + entry.practiceCount, 0),
    contacts: ticked.reduce((sum, entry) => sum + entry.contactCount, 0),
  };
}
