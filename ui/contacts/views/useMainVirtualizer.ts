// Long lists draw only the rows near the visible part of the main area, which keeps the
// page quick with tens of thousands of contacts while the scrollbar still spans them all.
import { useCallback, useEffect, useRef, useState, type FocusEvent } from "react";
import { defaultRangeExtractor, useVirtualizer, type Range } from "@tanstack/react-virtual";
import { afterNextPaint } from "../../lib/afterPaint";
import { useOffsetInScroller } from "../../lib/useOffsetInScroller";
import { useMainScroll } from "../../lib/mainScroll";

export interface MainVirtualizerOptions {
  count: number;
  estimateSize: (index: number) => number;
  getItemKey: (index: number) => string | number;
  gap?: number;
  /** Items drawn beyond each edge of the visible part, once the list has been painted. */
  overscan: number;
}

/**
 * A virtualizer over the main area. The row holding keyboard focus stays drawn even when
 * scrolled out of view, so focus is never dropped; Tab past the drawn rows scrolls the next
 * one into view as in any long list.
 */
export function useMainVirtualizer({
  count,
  estimateSize,
  getItemKey,
  gap,
  overscan,
}: MainVirtualizerOptions) {
  const scroller = useMainScroll();
  const [list, listRef] = useState<HTMLElement | null>(null);
  const scrollMargin = useOffsetInScroller(list, scroller);
  const focusedIndex = useRef<number | null>(null);
  // The first screen of items is drawn with only what is in view: the items beyond the
  // edges follow once it has been painted.
  const [painted, setPainted] = useState(false);
  const listed = count > 0;
  useEffect(
    () => (painted || !listed ? undefined : afterNextPaint(() => setPainted(true))),
    [painted, listed],
  );

  const rangeExtractor = useCallback((range: Range) => {
    const indexes = defaultRangeExtractor(range);
    const focused = focusedIndex.current;
    if (focused === null || focused >= range.count || indexes.includes(focused)) return indexes;
    return [...indexes, focused].sort((a, b) => a - b);
  }, []);

  // The virtualizer is read afresh on every render; nothing here is memoised by a compiler.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer = useVirtualizer({
    count,
    getScrollElement: () => scroller,
    estimateSize,
    getItemKey,
    gap,
    overscan: painted ? overscan : 0,
    scrollMargin,
    rangeExtractor,
  });

  const focusTracking = {
    onFocus: (event: FocusEvent<HTMLElement>) => {
      const item = (event.target as Element).closest("[data-index]");
      focusedIndex.current = item ? Number(item.getAttribute("data-index")) : null;
    },
    onBlur: (event: FocusEvent<HTMLElement>) => {
      if (!event.currentTarget.contains(event.relatedTarget as Node | null)) {
        focusedIndex.current = null;
      }
    },
  };

  /** listRef goes on the element whose top is the first row's top (`list`); `painted` says whether
   *  the list has been on screen with items, after which they may be measured. */
  return { virtualizer, list, listRef, focusTracking, painted };
}
