import { useEffect, useState, type RefObject } from "react";
import { createFocusTrap } from "focus-trap";

/**
 * Keeps keyboard focus inside `box` while it is on the page: focus starts where a field's
 * autofocus put it, else on the control marked `data-takes-focus`, else on the first control, and goes back to the control that had it before
 * when the box goes, if that control is still there. A box opened over another (a dialog over
 * the contact drawer) takes focus over until it closes, then the one below has it again.
 */
export function useFocusTrap(box: RefObject<HTMLElement | null>) {
  // Read while the box is first drawn: a field's autofocus moves focus in before any effect.
  const [opener] = useState(() => document.activeElement);

  useEffect(() => {
    const element = box.current!;
    const trap = createFocusTrap(element, {
      // Also asked when the control holding focus leaves the page (a dialog's step changes):
      // focus then goes to the control the box marks as its next one, else the first.
      initialFocus: () =>
        element.contains(document.activeElement)
          ? (document.activeElement as HTMLElement)
          : (element.querySelector<HTMLElement>("[data-takes-focus]") ?? undefined),
      fallbackFocus: element,
      setReturnFocus: () =>
        opener instanceof HTMLElement && opener !== document.body && opener.isConnected
          ? opener
          : false,
      // Each box decides for itself what Escape and a click outside do.
      escapeDeactivates: false,
      allowOutsideClick: true,
    });
    trap.activate();
    return () => {
      trap.deactivate();
    };
  }, [box, opener]);
}
