import type { ReactNode } from "react";

const QUIET = {
  on: "bg-surface2 text-accent",
  off: "text-muted hover:bg-surface2 hover:text-text",
};
const FILLED = { on: "bg-border text-accent", off: "text-muted hover:text-text" };
const SMALL = "gap-1.5 rounded-control px-2.5 py-1 text-xs";

/** One control in four places: the frame's page switch, filter choices, the view switch and
 *  the contact editor's practice tabs. */
const KINDS = {
  navigation: { shape: "gap-1.5 rounded-control px-3 py-1.5 text-xs", ...QUIET },
  choice: { shape: SMALL, ...QUIET },
  view: { shape: SMALL, ...FILLED },
  tab: {
    shape: "gap-1 rounded-field border border-border px-3 py-[5px] text-label",
    on: FILLED.on,
    off: "bg-transparent text-muted",
  },
} as const;

export interface ToggleButtonProps {
  kind: keyof typeof KINDS;
  /** Whether this is the chosen one; navigation marks it as the current page. */
  on: boolean;
  onClick: () => void;
  /** The accessible name, when it differs from the shown text. */
  label?: string;
  /** The tooltip, for a button whose text may fold away. */
  title?: string;
  children: ReactNode;
}

export default function ToggleButton({
  kind,
  on,
  onClick,
  label,
  title,
  children,
}: ToggleButtonProps) {
  const look = KINDS[kind];
  const state =
    kind === "navigation"
      ? { "aria-current": on ? ("page" as const) : undefined }
      : { "aria-pressed": on };
  return (
    <button
      type="button"
      {...state}
      aria-label={label}
      title={title}
      onClick={onClick}
      className={`flex items-center font-mono transition-colors ${look.shape} ${on ? look.on : look.off}`}
    >
      {children}
    </button>
  );
}
