import { memo } from "react";
import { Circle, CircleCheck, Mail, StickyNote } from "lucide-react";
import type { HistoryEntry } from "../api";
import { localDateTime, templateLabel, timeAgo } from "../lib/emailedTimes";

function EntryIcon({ kind }: { kind: HistoryEntry["kind"] }) {
  const size = 13;
  switch (kind) {
    case "emailed":
      return <Mail size={size} className="text-accent" />;
    case "marked_sent":
      return <CircleCheck size={size} className="text-sent" />;
    case "marked_unsent":
      return <Circle size={size} className="text-muted" />;
    case "note":
      return <StickyNote size={size} className="text-accent2" />;
  }
}

/** What an entry says, in words. */
export function entryText(entry: HistoryEntry): string {
  switch (entry.kind) {
    case "emailed": {
      const template = templateLabel(entry.template_category, entry.template_title);
      return template === "" ? "E-mailed" : `E-mailed with ${template}`;
    }
    case "marked_sent":
      return "Marked sent";
    case "marked_unsent":
      return "Marked unsent";
    case "note":
      return "Note";
  }
}

const Entry = memo(function Entry({ entry, now }: { entry: HistoryEntry; now: Date }) {
  const detail = entry.kind === "note" ? entry.note : entry.subject;
  return (
    <li className="flex gap-2.5 border-b border-border py-2 last:border-0">
      <span className="mt-0.5 shrink-0" aria-hidden="true">
        <EntryIcon kind={entry.kind} />
      </span>
      <div className="min-w-0 flex-1">
        <div className="flex flex-wrap items-baseline justify-between gap-x-2">
          <span className="text-text">{entryText(entry)}</span>
          <time dateTime={entry.at} className="text-muted">
            {localDateTime(entry.at)} · {timeAgo(entry.at, now)}
          </time>
        </div>
        {detail !== "" && (
          <p className="mt-0.5 break-words whitespace-pre-wrap text-muted">{detail}</p>
        )}
      </div>
    </li>
  );
});

/** A contact's history, newest first, as the back end gives it. */
export default function HistoryList({ entries }: { entries: readonly HistoryEntry[] }) {
  if (entries.length === 0) {
    return <p className="text-muted italic">Nothing recorded yet</p>;
  }
  const now = new Date();
  return (
    <ol aria-label="History" className="flex flex-col">
      {entries.map((entry) => (
        <Entry key={entry.id} entry={entry} now={now} />
      ))}
    </ol>
  );
}
