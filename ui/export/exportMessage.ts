import type { ExportOutcome } from "../api";

/** What the user is told about a finished export; nothing when the save dialog was cancelled. */
export function exportMessage(outcome: ExportOutcome): string | null {
  if ("cancelled" in outcome) return null;
  const contacts = `${outcome.count.toLocaleString("en-US")} contact${outcome.count === 1 ? "" : "s"}`;
  return "path" in outcome
    ? `Exported ${contacts} to ${outcome.path}`
    : `Exported ${contacts} to ${outcome.name} in your downloads`;
}
