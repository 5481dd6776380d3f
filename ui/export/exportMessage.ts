import type { ExportOutcome } from "../api";

/** What the user is told about a finished export; nothing when the save dialog was cancelled. */
export function exportMessage(outcome: ExportOutcome): string | null {
  if ("cancelled" in outcome) return null;
  const contacts = `${outcome.count.toLocaleString("en-US")} contact${outcome.count === 1 ? "" : "s"}`;
  const written =
    "path" in outcome
      ? `Exported ${contacts} to ${outcome.path}`
      : `Exported ${contacts} to ${outcome.name} in your downloads`;
  if (outcome.cut === 0) return written;
  const values =
    outcome.cut === 1 ? "1 value was" : `${outcome.cut.toLocaleString("en-US")} values were`;
  return `${written}. ${values} longer than a workbook cell holds (32,767 characters) and cut there.`;
}
