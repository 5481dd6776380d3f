import type { Practice, PracticeWithContacts } from "../api";
import type { SheetEntry } from "./sheetEntry";

/** The practice groups of the ticked sheets, in workbook and row order. */
export function selectedGroups(entries: readonly SheetEntry[]): PracticeWithContacts[] {
  return entries.filter((entry) => entry.selected).flatMap((entry) => entry.practices);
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
