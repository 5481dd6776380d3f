import { useEffect, useState } from "react";
import { getContactHistory, type HistoryEntry } from "../api";
import { localDateTime, shortDate, templateLabel } from "../lib/emailedTimes";

/** The latest entry that dates the last e-mail: one written from here, or a sent mark. */
function lastEmail(entries: readonly HistoryEntry[]) {
  return entries.find(({ kind }) => kind === "emailed" || kind === "marked_sent");
}

/** "Last e-mailed Mar 12 with [Pediatrician] MD", so that the same letter is not sent twice. */
export function lastEmailedText(entry: HistoryEntry, now = new Date()): string {
  const when = `Last e-mailed ${shortDate(entry.at, now)}`;
  if (entry.kind !== "emailed") return `${when} (marked sent)`;
  const template = templateLabel(entry.template_category, entry.template_title);
  return template === "" ? when : `${when} with ${template}`;
}

/** Under the composer's header: when and with what the contact was last e-mailed. Shows
 *  nothing until the history has answered, and nothing if it fails. */
export default function LastEmailedLine({ contactId }: { contactId: number }) {
  const [entry, setEntry] = useState<HistoryEntry | undefined>();
  useEffect(() => {
    let current = true;
    getContactHistory(contactId).then(
      (entries) => current && setEntry(lastEmail(entries)),
      (error: unknown) => console.error("Failed to load history:", error),
    );
    return () => {
      current = false;
    };
  }, [contactId]);
  if (!entry) return null;
  return (
    <span
      className="mt-0.5 block font-sans text-label font-normal text-accent"
      title={localDateTime(entry.at)}
    >
      {lastEmailedText(entry)}
    </span>
  );
}
