import { memo, useCallback } from "react";
import type { PracticeWithContacts } from "../api";
import PracticeCard from "./PracticeCard";
import { useMainVirtualizer } from "./useMainVirtualizer";

export interface GroupedViewProps {
  practices: PracticeWithContacts[];
  expanded: ReadonlySet<number>;
  onToggle: (practiceId: number) => void;
}

const HEADER_HEIGHT = 62;
const TABLE_HEAD_HEIGHT = 33;
const ROW_HEIGHT = 45;
const EMPTY_LINE_HEIGHT = 42;
const CARD_GAP = 12;

export default memo(function GroupedView({ practices, expanded, onToggle }: GroupedViewProps) {
  const estimateSize = useCallback(
    (index: number) => {
      const { practice, contacts } = practices[index];
      if (!expanded.has(practice.id ?? 0)) return HEADER_HEIGHT;
      if (contacts.length === 0) return HEADER_HEIGHT + EMPTY_LINE_HEIGHT;
      return HEADER_HEIGHT + TABLE_HEAD_HEIGHT + contacts.length * ROW_HEIGHT;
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
  });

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
            ref={virtualizer.measureElement}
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
