import { memo, useCallback } from "react";
import type { Contact, PracticeWithContacts } from "../../api";
import PracticeCard from "./PracticeCard";
import { useMainVirtualizer } from "./useMainVirtualizer";

export interface GroupedViewProps {
  practices: PracticeWithContacts[];
  /** The practices the user has closed; every other one shows its contacts. */
  collapsed: ReadonlySet<number>;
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

/** A contact row's guessed height: a second line when it has a phone number. */
const rowHeight = (contact: Contact) => ROW_HEIGHT + (contact.phone === "" ? 0 : PHONE_LINE_HEIGHT);

// A practice's guessed height when expanded, worked out once per load: the list asks for
// every practice's height whenever the search or the set of closed practices changes.
const expandedHeights = new WeakMap<PracticeWithContacts, number>();

function expandedHeight(entry: PracticeWithContacts): number {
  let height = expandedHeights.get(entry);
  if (height !== undefined) return height;
  height = HEADER_HEIGHT + (entry.contacts.length === 0 ? EMPTY_LINE_HEIGHT : TABLE_HEAD_HEIGHT);
  for (const contact of entry.contacts) height += rowHeight(contact);
  expandedHeights.set(entry, height);
  return height;
}

/** How many of a practice's rows begin within `space` pixels of its card's top, by the
 *  guessed heights (which run a little short, so never too few), and one more. */
function rowsWithin(entry: PracticeWithContacts, space: number): number {
  let top = HEADER_HEIGHT + TABLE_HEAD_HEIGHT;
  let rows = 0;
  for (const contact of entry.contacts) {
    if (top >= space) break;
    top += rowHeight(contact);
    rows += 1;
  }
  return Math.min(rows + 1, entry.contacts.length);
}

export default memo(function GroupedView({ practices, collapsed, onToggle }: GroupedViewProps) {
  const estimateSize = useCallback(
    (index: number) => {
      const entry = practices[index];
      return collapsed.has(entry.practice.id ?? 0) ? HEADER_HEIGHT : expandedHeight(entry);
    },
    [practices, collapsed],
  );
  const getItemKey = useCallback(
    (index: number) => practices[index].practice.id ?? index,
    [practices],
  );
  // The first paint of the list places its cards by their estimated heights; they are
  // measured once it is on screen, so that it does not wait for each card's layout to be
  // read back.
  const { virtualizer, listRef, focusTracking, painted } = useMainVirtualizer({
    count: practices.length,
    estimateSize,
    getItemKey,
    gap: CARD_GAP,
    // Cards are tall: one beyond each edge keeps Tab and scrolling smooth without drawing
    // hundreds of rows nobody sees.
    overscan: 1,
  });

  if (practices.length === 0) {
    return (
      <div className="rounded-card border border-border bg-surface p-8 text-center text-xs text-muted">
        No practices match your filters
      </div>
    );
  }

  const items = virtualizer.getVirtualItems();
  // Until the list has been painted a card running past the bottom of the view draws only
  // the rows in view: the rest follow with the cards beyond the edges. The virtualizer draws
  // no item before it has read the view's size and place, so these are never guesses.
  const viewEnd = painted
    ? null
    : (virtualizer.scrollOffset ?? 0) + (virtualizer.scrollRect?.height ?? 0);

  return (
    <div
      ref={listRef}
      {...focusTracking}
      className="relative"
      style={{ height: virtualizer.getTotalSize() }}
    >
      {items.map((item) => {
        const entry = practices[item.index];
        return (
          <div
            key={item.key}
            data-index={item.index}
            ref={painted ? virtualizer.measureElement : undefined}
            // A card's insides never move the cards around it.
            className="absolute inset-x-0 top-0 [contain:layout_style]"
            style={{ transform: `translateY(${item.start - virtualizer.options.scrollMargin}px)` }}
          >
            <PracticeCard
              entry={entry}
              expanded={!collapsed.has(entry.practice.id ?? 0)}
              onToggle={onToggle}
              rowsShown={viewEnd === null ? undefined : rowsWithin(entry, viewEnd - item.start)}
            />
          </div>
        );
      })}
    </div>
  );
});
