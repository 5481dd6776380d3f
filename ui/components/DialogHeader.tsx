import type { ReactNode } from "react";
import { X } from "lucide-react";

export interface DialogHeaderProps {
  /** The id the dialog's aria-labelledby names. */
  titleId: string;
  /** A line under the title, when there is one. */
  subtitle?: ReactNode;
  onClose: () => void;
  children: ReactNode;
}

/** The top of a dialog or drawer: its title, and the cross that closes it at once. */
export default function DialogHeader({ titleId, subtitle, onClose, children }: DialogHeaderProps) {
  return (
    <div className="flex items-start justify-between gap-3 border-b border-border px-5 py-4">
      <div className="min-w-0">
        <h2 id={titleId} className="font-display text-sm font-bold break-words text-text">
          {children}
        </h2>
        {subtitle && <p className="mt-0.5 text-label text-muted">{subtitle}</p>}
      </div>
      <button
        type="button"
        aria-label="Close"
        className="text-muted transition-colors hover:text-text"
        onClick={onClose}
      >
        <X size={16} />
      </button>
    </div>
  );
}
