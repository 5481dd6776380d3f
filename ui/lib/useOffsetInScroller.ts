import { useLayoutEffect, useState } from "react";

/** Where a list starts inside the content of the element that scrolls it. */
export function useOffsetInScroller(element: HTMLElement | null, scroller: HTMLElement | null) {
  const [offset, setOffset] = useState(0);
  useLayoutEffect(() => {
    if (!element || !scroller) return;
    const measure = () =>
      setOffset(
        element.getBoundingClientRect().top -
          scroller.getBoundingClientRect().top +
          scroller.scrollTop,
      );
    // Measured when the observer first reports, after the browser's own layout, not by
    // forcing one more layout before the first paint; until then the list counts from the
    // top of the scroller, which draws at most a row or a card too many.
    // Whatever lies above the list (the wrapping filter bar, the window width) moves it.
    const observer = new ResizeObserver(measure);
    observer.observe(scroller);
    if (scroller.firstElementChild) observer.observe(scroller.firstElementChild);
    return () => observer.disconnect();
  }, [element, scroller]);
  return offset;
}
