import type { ExportOutcome } from "../api";
import { counted } from "../lib/counted";

/** What the user is told about a finished export; nothing when the save dialog was cancelled. */
export function exportMessage(outcome: ExportOutcome): string | null {
  if ("cancelled" in outcome) return null;
  const contacts = counted(outcome.count, "contact");
  const written =
    "path" in outcome
      ? `Exported ${contacts} to ${outcome.path}`
      : `Exported ${contacts} to ${outcome.name} in your downloads`;
  if (outcome.cut === 0) return written;
  const values = counted(outcome.cut, "value was", "values were");
  return `${written}. ${values} longer than a workbook cell holds (32,767 characters) and cut there.`;
}
