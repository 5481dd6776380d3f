import { useCallback, useEffect, useRef, type KeyboardEvent } from "react";

const FOCUSABLE =
  'a[href], button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

/**
 * Keyboard handling of a side drawer: on opening, focus moves to its first control; Tab and
 * Shift+Tab go round inside it; Escape closes it; on closing, focus returns to the control that
 * was focused before (the name that opened it) when that is still on the page. While
 * `covered` by a dialog the drawer leaves focus to that dialog.
 */
export function useDrawerFocus(onClose: () => void, covered: boolean) {
  const panelRef = useRef<HTMLElement>(null);

  useEffect(() => {
    const opener = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    panelRef.current?.querySelector<HTMLElement>(FOCUSABLE)?.focus();
    return () => {
      if (opener?.isConnected) opener.focus();
    };
  }, []);

  // A dialog opened from the drawer (the composer, the editor) leaves focus nowhere when it
  // closes: it comes back into the drawer.
  useEffect(() => {
    const panel = panelRef.current;
    if (covered || !panel || panel.contains(document.activeElement)) return;
    panel.querySelector<HTMLElement>(FOCUSABLE)?.focus();
  }, [covered]);

  const onKeyDown = useCallback(
    (event: KeyboardEvent<HTMLElement>) => {
      if (event.key === "Escape") {
        event.stopPropagation();
        onClose();
        return;
      }
      if (event.key !== "Tab" || !panelRef.current) return;
      const focusable = [...panelRef.current.querySelectorAll<HTMLElement>(FOCUSABLE)];
      if (focusable.length === 0) return;
      const first = focusable[0];
      const last = focusable[focusable.length - 1];
      if (event.shiftKey && document.activeElement === first) {
        event.preventDefault();
        last.focus();
      } else if (!event.shiftKey && document.activeElement === last) {
        event.preventDefault();
        first.focus();
      }
    },
    [onClose],
  );

  return { panelRef, onKeyDown };
}
