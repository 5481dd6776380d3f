import { memo, useCallback, useEffect, useState } from "react";
import type { PracticeWithContacts } from "../api";
import { afterNextPaint } from "../lib/afterPaint";
import PracticeCard from "./PracticeCard";
import { useMainVirtualizer } from "./useMainVirtualizer";

export interface GroupedViewProps {
  practices: PracticeWithContacts[];
  expanded: ReadonlySet<number>;
  onToggle: (practiceId: number) => void;
}

// Close guesses of a card's height before it is measured; the closer they are, the less
// the list shifts when cards first appear.
const HEADER_HEIGHT = 63;
const TABLE_HEAD_HEIGHT = 32;
const ROW_HEIGHT = 39;
const PHONE_LINE_HEIGHT = 14;
const EMPTY_LINE_HEIGHT = 40;
const CARD_GAP = 12;

export default memo(function GroupedView({ practices, expanded, onToggle }: GroupedViewProps) {
  const estimateSize = useCallback(
    (index: number) => {
      const { practice, contacts } = practices[index];
      if (!expanded.has(practice.id ?? 0)) return HEADER_HEIGHT;
      if (contacts.length === 0) return HEADER_HEIGHT + EMPTY_LINE_HEIGHT;
      let height = HEADER_HEIGHT + TABLE_HEAD_HEIGHT;
      for (const contact of contacts) {
        height += ROW_HEIGHT + (contact.phone === "" ? 0 : PHONE_LINE_HEIGHT);
      }
      return height;
    },
    [practices, expanded],
  );
  const getItemKey = useCallback(
    (index: number) => practices[index].practice.id ?? index,
    [practices],
  );
  const { virtualizer, listRef, focusTracking } = useMainVirtualizer({
    count: practices.length,
    estimateSize,
    getItemKey,
    gap: CARD_GAP,
    // Cards are tall: one beyond each edge keeps Tab and scrolling smooth without drawing
    // hundreds of rows nobody sees.
    overscan: 1,
  });

  // The first paint of the list places its cards by their estimated heights; they are
  // measured once it is on screen, so that it does not wait for each card's layout to be
  // read back.
  const [measuring, setMeasuring] = useState(false);
  const listed = practices.length > 0;
  useEffect(
    () => (measuring || !listed ? undefined : afterNextPaint(() => setMeasuring(true))),
    [measuring, listed],
  );

  if (practices.length === 0) {
    return (
      <div className="rounded-card border border-border bg-surface p-8 text-center text-xs text-muted">
        No practices match your filters
      </div>
    );
  }

  return (
    <div
      ref={listRef}
      {...focusTracking}
      className="relative"
      style={{ height: virtualizer.getTotalSize() }}
    >
      {virtualizer.getVirtualItems().map((item) => {
        const entry = practices[item.index];
        return (
          <div
            key={item.key}
            data-index={item.index}
            ref={measuring ? virtualizer.measureElement : undefined}
            className="absolute inset-x-0 top-0"
            style={{ transform: `translateY(${item.start - virtualizer.options.scrollMargin}px)` }}
          >
            <PracticeCard
              entry={entry}
              expanded={expanded.has(entry.practice.id ?? 0)}
              onToggle={onToggle}
            />
          </div>
        );
      })}
    </div>
  );
});
