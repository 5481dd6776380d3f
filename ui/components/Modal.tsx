import { useEffect, useEffectEvent, useId, useRef, type ReactNode } from "react";
import { useFocusTrap } from "../lib/useFocusTrap";
import { useUnsavedChanges } from "../lib/unsavedChanges";
import DialogHeader from "./DialogHeader";

/** Stacking levels: the side drawers lie under everything, the composer and template editor
 *  under the notifications, the editors and the import dialog above them. */
export type ModalLevel = 40 | 50 | 999;

/** The dialogs above the notifications blur what lies behind them less; a drawer leaves the
 *  page beside it sharp. */
const backdropBlur: Record<ModalLevel, string> = {
  40: "",
  50: "backdrop-blur-sm",
  999: "backdrop-blur-xs",
};

/** A box in the middle of the window, or a drawer along its right edge at full height. */
export type ModalPlacement = "centre" | "drawer";

const frame: Record<ModalPlacement, { backdrop: string; box: string }> = {
  centre: {
    backdrop: "items-center justify-center",
    box: "max-h-[90vh] max-w-[95vw] rounded-dialog border",
  },
  drawer: {
    backdrop: "justify-end",
    box: "h-full max-w-full border-l font-mono text-xs text-text",
  },
};

export const DISCARD_QUESTION = "Discard your changes?";

export interface ModalProps {
  title: ReactNode;
  /** A second line under the title. */
  subtitle?: ReactNode;
  width: number;
  placement?: ModalPlacement;
  level: ModalLevel;
  /** Backdrop darkness in per cent of black. */
  backdropOpacity: 40 | 70 | 75 | 80;
  onClose: () => void;
  /** True while another dialog lies over this one: it then takes no focus, keys or clicks. */
  covered?: boolean;
  /** Whether the user has changed anything: Escape and the backdrop then ask before closing. */
  dirty?: boolean;
  /** What Escape and the backdrop ask before closing instead, when leaving has a cost of its
   *  own (letters left to write). */
  leaveQuestion?: string;
  children: ReactNode;
  footer?: ReactNode;
}

/**
 * The one dialog frame: backdrop, box, header with the close cross, body, footer. The box is
 * named by its title and keeps keyboard focus inside until it closes, then hands it back to
 * the control that had it before. The cross closes at once; Escape and a click on the
 * backdrop, easy to give by mistake, ask first when there are changes to lose. Body and
 * footer form one form, so Enter in a one-line field presses a footer button of type
 * "submit", if there is one. A drawer's children lay out the space under the header
 * themselves (a toolbar, a region that scrolls), and it has no footer.
 */
export default function Modal({
  title,
  subtitle,
  width,
  placement = "centre",
  level,
  backdropOpacity,
  onClose,
  covered = false,
  dirty = false,
  leaveQuestion,
  children,
  footer,
}: ModalProps) {
  const titleId = useId();
  const box = useRef<HTMLDivElement>(null);
  useFocusTrap(box);
  useUnsavedChanges(dirty);

  const dismiss = () => {
    const question = leaveQuestion ?? (dirty ? DISCARD_QUESTION : null);
    if (question !== null && !window.confirm(question)) return;
    onClose();
  };
  // A part of the dialog that closes by itself first (a list) claims the key.
  const onKey = useEffectEvent((event: KeyboardEvent) => {
    if (event.key === "Escape" && !event.defaultPrevented && !covered) dismiss();
  });

  useEffect(() => {
    const listener = (event: KeyboardEvent) => onKey(event);
    window.addEventListener("keydown", listener);
    return () => window.removeEventListener("keydown", listener);
  }, []);

  return (
    <div
      className={`fixed inset-0 flex ${frame[placement].backdrop} ${backdropBlur[level]}`}
      style={{ zIndex: level, background: `rgb(0 0 0 / ${backdropOpacity}%)` }}
      inert={covered}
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
        className={`flex flex-col border-border bg-surface shadow-dialog ${frame[placement].box}`}
        style={{ width }}
      >
        <DialogHeader titleId={titleId} subtitle={subtitle} onClose={onClose}>
          {title}
        </DialogHeader>
        {placement === "drawer" ? (
          children
        ) : (
          <form
            noValidate
            className="flex min-h-0 flex-1 flex-col"
            onSubmit={(event) => event.preventDefault()}
          >
            <div className="flex-1 overflow-y-auto px-5 py-4">{children}</div>
            {footer && (
              <div className="flex justify-end gap-2 border-t border-border px-5 py-3">
                {footer}
              </div>
            )}
          </form>
        )}
      </div>
    </div>
  );
}
