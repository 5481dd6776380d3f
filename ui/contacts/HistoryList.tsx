import type { HistoryEntry } from "../api";
import { localDateTime, templateLabel, timeAgo } from "../lib/emailedTimes";

// A glyph per kind rather than an icon drawing: a long history is a thousand of them, and
// text costs the page far less than as many small drawings.
const MARKS: Record<HistoryEntry["kind"], { glyph: string; tone: string }> = {
  emailed: { glyph: "✉", tone: "text-accent" },
  marked_sent: { glyph: "✓", tone: "text-sent" },
  marked_unsent: { glyph: "○", tone: "text-muted" },
  note: { glyph: "✎", tone: "text-accent2" },
};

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

function Entry({ entry, now }: { entry: HistoryEntry; now: Date }) {
  const detail = entry.kind === "note" ? entry.note : entry.subject;
  const mark = MARKS[entry.kind];
  return (
    // Entries out of view are not laid out or painted until scrolled to: a long history
    // opens about as fast as a short one.
    <li className="flex gap-2.5 border-b border-border py-2 [contain-intrinsic-size:auto_3rem] [content-visibility:auto] last:border-0">
      <span className={`w-3 shrink-0 text-center ${mark.tone}`} aria-hidden="true">
        {mark.glyph}
      </span>
      <div className="min-w-0 flex-1">
        <div className="flex flex-wrap items-baseline justify-between gap-x-2">
          <span className="text-text">{entryText(entry)}</span>
          <time dateTime={entry.at} className="text-muted">
            {`${localDateTime(entry.at)} · ${timeAgo(entry.at, now)}`}
          </time>
        </div>
        {detail !== "" && (
          <p className="mt-0.5 break-words whitespace-pre-wrap text-muted">{detail}</p>
        )}
      </div>
    </li>
  );
}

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
