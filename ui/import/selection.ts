import type { Practice, PracticeWithContacts } from "../api";
import type { SheetEntry, SheetRead } from "./sheetEntry";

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

/** The practice groups of the sheets at `indices`, in that order and in row order; a position
 *  past the last sheet is an error, not an empty sheet. */
export function practicesOf(
  sheets: readonly SheetRead[],
  indices: readonly number[],
): PracticeWithContacts[] {
  return indices.flatMap((index) => {
    const sheet = sheets[index];
    if (sheet === undefined) throw `the file has no sheet ${index + 1}`;
    return sheet.practices;
  });
}

export function contactCount(groups: readonly PracticeWithContacts[]): number {
  return groups.reduce((sum, group) => sum + group.contacts.length, 0);
}

/** How practice names are matched against the stored ones. */
function nameKey(name: string): string {
  return name.toLowerCase().trim();
}

/** The groups whose practice name is not stored yet. A stored name leaves out the whole
 *  group with its contacts; two new groups of one name are both kept. */
export function groupsNotStored(
  groups: readonly PracticeWithContacts[],
  stored: readonly Practice[],
): PracticeWithContacts[] {
  const storedNames = new Set(stored.map((practice) => nameKey(practice.name)));
  return groups.filter((group) => !storedNames.has(nameKey(group.practice.name)));
}
