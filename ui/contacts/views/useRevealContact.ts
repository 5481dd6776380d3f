// Brings one contact into view and gives its row the focus, once its row has been drawn.
import { useEffect, useRef } from "react";
import type { Virtualizer } from "@tanstack/react-virtual";

/** A contact to bring into view; each request is a new object. */
export interface RevealRequest {
  contactId: number;
  practiceId: number;
}

// Frames to wait for the row after scrolling to its item: cards are measured as they come.
const FRAMES_TO_WAIT = 60;

/**
 * When `request` is new, scrolls the list to the item at `indexOf(request)` and, once the
 * contact's row (`[data-contact-id]`) is drawn, centres it and focuses its first button.
 */
export function useRevealContact(
  request: RevealRequest | null | undefined,
  indexOf: (request: RevealRequest) => number,
  virtualizer: Virtualizer<HTMLElement, Element>,
  list: HTMLElement | null,
) {
  const handled = useRef<RevealRequest | null>(null);
  useEffect(() => {
    if (!request || request === handled.current || !list) return;
    const index = indexOf(request);
    if (index === -1) return;
    handled.current = request;
    virtualizer.scrollToIndex(index, { align: "center" });
    let frames = 0;
    let frame = 0;
    const find = () => {
      const row = list.querySelector<HTMLElement>(`[data-contact-id="${request.contactId}"]`);
      if (row) {
        row.scrollIntoView({ block: "center" });
        row.querySelector<HTMLElement>("button")?.focus({ preventScroll: true });
      } else if (frames++ < FRAMES_TO_WAIT) {
        frame = requestAnimationFrame(find);
      }
    };
    frame = requestAnimationFrame(find);
    return () => cancelAnimationFrame(frame);
  }, [request, indexOf, virtualizer, list]);
}
