import { useEffect, type ReactNode } from "react";
import { X } from "lucide-react";

/** Stacking levels: the composer and template editor lie under the notifications, the
 *  editors and the import dialog above them. */
export type ModalLevel = 50 | 999;

/** The dialogs above the notifications blur what lies behind them less. */
const backdropBlur: Record<ModalLevel, string> = {
  50: "backdrop-blur-sm",
  999: "backdrop-blur-xs",
};

export interface ModalProps {
  title: ReactNode;
  width: number;
  level: ModalLevel;
  /** Backdrop darkness in per cent of black (70, 75 or 80). */
  backdropOpacity: 70 | 75 | 80;
  onClose: () => void;
  children: ReactNode;
  footer?: ReactNode;
}

/** The one dialog frame: backdrop, box, header with the close cross, body, footer. A click
 *  on the backdrop, the cross or Escape closes without saving. */
export default function Modal({
  title,
  width,
  level,
  backdropOpacity,
  onClose,
  children,
  footer,
}: ModalProps) {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") onClose();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [onClose]);

  return (
    <div
      className={`fixed inset-0 flex items-center justify-center ${backdropBlur[level]}`}
      style={{ zIndex: level, background: `rgb(0 0 0 / ${backdropOpacity}%)` }}
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div
        role="dialog"
        aria-modal="true"
        className="flex max-h-[90vh] max-w-[95vw] flex-col rounded-dialog border border-border bg-surface shadow-dialog"
        style={{ width }}
      >
        <div className="flex items-center justify-between border-b border-border px-5 py-4">
          <h2 className="font-display text-sm font-bold text-text">{title}</h2>
          <button
            type="button"
            aria-label="Close"
            className="text-muted transition-colors hover:text-text"
            onClick={onClose}
          >
            <X size={16} />
          </button>
        </div>
        <div className="flex-1 overflow-y-auto px-5 py-4">{children}</div>
        {footer && (
          <div className="flex justify-end gap-2 border-t border-border px-5 py-3">{footer}</div>
        )}
      </div>
    </div>
  );
}
