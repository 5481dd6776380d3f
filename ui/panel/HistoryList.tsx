import { useState } from "react";
import { useVirtualizer } from "@tanstack/react-virtual";
import type { HistoryEntry } from "../api";
import NoteEntry, { isLiveNote, type NoteChanges } from "./NoteEntry";
import { localDateTime, templateLabel, timeAgo } from "../lib/emailedTimes";
import { useOffsetInScroller } from "../lib/useOffsetInScroller";

// A glyph per kind rather than an icon drawing: text costs the page far less than drawings.
const MARKS: Record<HistoryEntry["kind"], { glyph: string; tone: string }> = {
  emailed: { glyph: "✉", tone: "text-accent" },
  marked_sent: { glyph: "✓", tone: "text-sent" },
  marked_unsent: { glyph: "○", tone: "text-muted" },
  note: { glyph: "✎", tone: "text-accent2" },
};

/** An entry's height before it is drawn: a line, and a second for a subject or a note. */
const LINE_ENTRY_PX = 33;
const DETAIL_LINE_PX = 18;
const OVERSCAN = 6;

/** What an entry says, in words. */
export function entryText(entry: HistoryEntry): string {
  switch (entry.kind) {
    case "emailed": {
      const template = templateLabel(entry.template_category, entry.template_title);
      return template === "" ? "E-mailed" : `E-mailed with ${template}`;
    }
    case "marked_sent":
      return entry.by_import ? "Marked sent by import" : "Marked sent";
    case "marked_unsent":
      return "Marked unsent";
    case "note":
      if (entry.deleted_at !== "") return `Note deleted ${localDateTime(entry.deleted_at)}`;
      return entry.edited_at === "" ? "Note" : `Note, edited ${localDateTime(entry.edited_at)}`;
  }
}

/** The second line of an entry: the note's text or the subject sent; a deleted note's text is
 *  no longer shown. */
const entryDetail = (entry: HistoryEntry) =>
  entry.kind !== "note" ? entry.subject : entry.deleted_at === "" ? entry.note : "";

function EntryContent({
  entry,
  now,
  notes,
}: {
  entry: HistoryEntry;
  now: Date;
  notes: NoteChanges;
}) {
  const detail = entryDetail(entry);
  const mark = MARKS[entry.kind];
  return (
    <>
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
        {isLiveNote(entry) ? (
          <NoteEntry entry={entry} changes={notes} />
        ) : (
          detail !== "" && (
            <p className="mt-0.5 break-words whitespace-pre-wrap text-muted">{detail}</p>
          )
        )}
      </div>
    </>
  );
}

export interface HistoryListProps {
  entries: readonly HistoryEntry[];
  /** The element that scrolls the list (with whatever lies above it). */
  scroller: HTMLElement | null;
  /** How the notes' Edit and Delete reach the back end. */
  notes: NoteChanges;
}

/**
 * A contact's history, newest first, as the back end gives it. Only the entries near the
 * visible part are drawn, so a history of a thousand entries opens as fast as a short one;
 * each entry tells a screen reader its place in the whole list.
 */
export default function HistoryList({ entries, scroller, notes }: HistoryListProps) {
  const [list, listRef] = useState<HTMLOListElement | null>(null);
  const scrollMargin = useOffsetInScroller(list, scroller);
  // The virtualizer is read afresh on every render; nothing here is memoised by a compiler.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer = useVirtualizer({
    count: entries.length,
    getScrollElement: () => scroller,
    estimateSize: (index) =>
      LINE_ENTRY_PX + (entryDetail(entries[index]) === "" ? 0 : DETAIL_LINE_PX),
    getItemKey: (index) => entries[index].id,
    overscan: OVERSCAN,
    scrollMargin,
  });
  // Moving the scroll position as entries are measured would stop the browser's own smooth
  // scrolling half-way (End or Page Down on the drawer); the estimates are close enough that
  // leaving it alone shifts nothing the eye can see.
  virtualizer.shouldAdjustScrollPositionOnItemSizeChange = () => false;

  if (entries.length === 0) {
    return <p className="text-muted italic">Nothing recorded yet</p>;
  }
  const now = new Date();
  return (
    <ol
      ref={listRef}
      aria-label="History"
      className="relative"
      style={{ height: virtualizer.getTotalSize() }}
    >
      {virtualizer.getVirtualItems().map((item) => (
        <li
          key={item.key}
          data-index={item.index}
          ref={virtualizer.measureElement}
          aria-setsize={entries.length}
          aria-posinset={item.index + 1}
          className={`absolute inset-x-0 top-0 flex gap-2.5 border-border py-2 ${
            item.index === entries.length - 1 ? "" : "border-b"
          }`}
          style={{ transform: `translateY(${item.start - scrollMargin}px)` }}
        >
          <EntryContent entry={entries[item.index]} now={now} notes={notes} />
        </li>
      ))}
    </ol>
  );
}
