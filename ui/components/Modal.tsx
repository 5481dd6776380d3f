import { useEffect, useEffectEvent, useId, useRef, type ReactNode } from "react";
import { useFocusTrap } from "../lib/useFocusTrap";
import { useUnsavedChanges } from "../lib/unsavedChanges";
import DialogHeader from "./DialogHeader";

/** Stacking levels: the composer and template editor lie under the notifications, the
 *  editors and the import dialog above them. */
export type ModalLevel = 50 | 999;

/** The dialogs above the notifications blur what lies behind them less. */
const backdropBlur: Record<ModalLevel, string> = {
  50: "backdrop-blur-sm",
  999: "backdrop-blur-xs",
};

export const DISCARD_QUESTION = "Discard your changes?";

export interface ModalProps {
  title: ReactNode;
  width: number;
  level: ModalLevel;
  /** Backdrop darkness in per cent of black (70, 75 or 80). */
  backdropOpacity: 70 | 75 | 80;
  onClose: () => void;
  /** Whether the user has changed anything: Escape and the backdrop then ask before closing. */
  dirty?: boolean;
  children: ReactNode;
  footer?: ReactNode;
}

/**
 * The one dialog frame: backdrop, box, header with the close cross, body, footer. The box is
 * named by its title and keeps keyboard focus inside until it closes, then hands it back to
 * the control that had it before. The cross closes at once; Escape and a click on the
 * backdrop, easy to give by mistake, ask first when there are changes to lose. Body and
 * footer form one form, so Enter in a one-line field presses a footer button of type
 * "submit", if there is one.
 */
export default function Modal({
  title,
  width,
  level,
  backdropOpacity,
  onClose,
  dirty = false,
  children,
  footer,
}: ModalProps) {
  const titleId = useId();
  const box = useRef<HTMLDivElement>(null);
  useFocusTrap(box);
  useUnsavedChanges(dirty);

  const dismiss = () => {
    if (dirty && !window.confirm(DISCARD_QUESTION)) return;
    onClose();
  };
  // A part of the dialog that closes by itself first (a list) claims the key.
  const onKey = useEffectEvent((event: KeyboardEvent) => {
    if (event.key === "Escape" && !event.defaultPrevented) dismiss();
  });

  useEffect(() => {
    const listener = (event: KeyboardEvent) => onKey(event);
    window.addEventListener("keydown", listener);
    return () => window.removeEventListener("keydown", listener);
  }, []);

  return (
    <div
      className={`fixed inset-0 flex items-center justify-center ${backdropBlur[level]}`}
      style={{ zIndex: level, background: `rgb(0 0 0 / ${backdropOpacity}%)` }}
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) dismiss();
      }}
    >
      <div
        ref={box}
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        tabIndex={-1}
        className="flex max-h-[90vh] max-w-[95vw] flex-col rounded-dialog border border-border bg-surface shadow-dialog"
        style={{ width }}
      >
        <DialogHeader titleId={titleId} onClose={onClose}>
          {title}
        </DialogHeader>
        <form
          noValidate
          className="flex min-h-0 flex-1 flex-col"
          onSubmit={(event) => event.preventDefault()}
        >
          <div className="flex-1 overflow-y-auto px-5 py-4">{children}</div>
          {footer && (
            <div className="flex justify-end gap-2 border-t border-border px-5 py-3">{footer}</div>
          )}
        </form>
      </div>
    </div>
  );
}
