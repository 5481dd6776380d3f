import { memo, useCallback } from "react";
import type { Contact, PracticeWithContacts } from "../../api";
import PracticeCard, { contactRowKey, practiceRowKey } from "./PracticeCard";
import { useRowNavigation } from "./useRowNavigation";
import { useMainVirtualizer } from "./useMainVirtualizer";
import { useRevealContact, type RevealRequest } from "./useRevealContact";

export interface GroupedViewProps {
  practices: PracticeWithContacts[];
  /** Under a sent filter, the contacts each practice shows; null when it shows them all. */
  sentContacts: ReadonlyMap<PracticeWithContacts, Contact[]> | null;
  /** The practices the user has closed; every other one shows its contacts. */
  collapsed: ReadonlySet<number>;
  onToggle: (practiceId: number) => void;
  /** A contact to bring into view, a new object each time. */
  reveal?: RevealRequest | null;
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

export default memo(function GroupedView({
  practices,
  sentContacts,
  collapsed,
  onToggle,
  reveal,
}: GroupedViewProps) {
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
  const { virtualizer, list, listRef, focusTracking, painted } = useMainVirtualizer({
    count: practices.length,
    estimateSize,
    getItemKey,
    gap: CARD_GAP,
    // Cards are tall: one beyond each edge keeps Tab and scrolling smooth without drawing
    // hundreds of rows nobody sees.
    overscan: 1,
  });

  const practiceIndex = useCallback(
    ({ practiceId }: RevealRequest) =>
      practices.findIndex(({ practice }) => practice.id === practiceId),
    [practices],
  );
  useRevealContact(reveal, practiceIndex, virtualizer, list);
  const { tabStop, listKeys } = useRowNavigation();

  if (practices.length === 0) {
    return (
      <div className="rounded-card border border-border bg-surface p-8 text-center text-xs text-muted">
        No practices match your filters
      </div>
    );
  }

  const items = virtualizer.getVirtualItems();
  // The keys of the drawn cards' rows, card by card: the list's one Tab stop is among them.
  const cardKeys = items.map(({ index }) => {
    const entry = practices[index];
    const expanded = !collapsed.has(entry.practice.id ?? 0);
    const contacts = expanded ? (sentContacts?.get(entry) ?? entry.contacts) : [];
    return [practiceRowKey(entry.practice), ...contacts.map(contactRowKey)];
  });
  const tabStopKey = tabStop(cardKeys.flat());
  // Until the list has been painted a card running past the bottom of the view draws only
  // the rows in view: the rest follow with the cards beyond the edges. The virtualizer draws
  // no item before it has read the view's size and place, so these are never guesses.
  const viewEnd = painted
    ? null
    : (virtualizer.scrollOffset ?? 0) + (virtualizer.scrollRect?.height ?? 0);

  return (
    <div
      ref={listRef}
      onFocus={(event) => {
        focusTracking.onFocus(event);
        listKeys.onFocus(event);
      }}
      onBlur={focusTracking.onBlur}
      onKeyDown={listKeys.onKeyDown}
      className="relative"
      style={{ height: virtualizer.getTotalSize() }}
    >
      {items.map((item, place) => {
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
              shownContacts={sentContacts?.get(entry)}
              expanded={!collapsed.has(entry.practice.id ?? 0)}
              onToggle={onToggle}
              rowsShown={viewEnd === null ? undefined : rowsWithin(entry, viewEnd - item.start)}
              tabStopKey={
                tabStopKey !== null && cardKeys[place].includes(tabStopKey) ? tabStopKey : null
              }
            />
          </div>
        );
      })}
    </div>
  );
});
