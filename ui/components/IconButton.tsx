import type { MouseEventHandler, ReactNode } from "react";

/** The pointer's tint: a fill that shows on the background the button sits on, or danger. */
const HOVERS = {
  ghost: "enabled:hover:bg-surface2 enabled:hover:text-text",
  ghostOnSurface2: "enabled:hover:bg-border enabled:hover:text-text",
  danger: "enabled:hover:bg-danger/10 enabled:hover:text-danger",
} as const;

export interface IconButtonProps {
  onClick: MouseEventHandler<HTMLButtonElement>;
  /** The tooltip: what the button does. */
  title: string;
  /** The accessible name when it must say more than the tooltip: whose row the button acts
   *  on, which a screen reader does not see beside it. The tooltip unless told. */
  label?: string;
  /** `ghostOnSurface2` for buttons on a surface2 strip, where the ghost's fill would not show. */
  variant?: keyof typeof HOVERS;
  disabled?: boolean;
  /** -1 for a button inside a list row, which the arrow keys reach instead of Tab. */
  tabIndex?: number;
  /** The key that presses it when its list row has the focus ("e", "s"); the tooltip says so. */
  rowKey?: string;
  /** For a button that shows or hides a part of the page: whether it is shown, and its id. */
  expanded?: boolean;
  controls?: string;
  /** No taller than a line of small text, for actions inside a list's entry. */
  compact?: boolean;
  children: ReactNode;
}

/** The small square button of every row and card action. */
export default function IconButton({
  onClick,
  title,
  label = title,
  variant = "ghost",
  disabled = false,
  tabIndex,
  rowKey,
  expanded,
  controls,
  compact = false,
  children,
}: IconButtonProps) {
  return (
    <button
      type="button"
      title={rowKey ? `${title} (${rowKey.toUpperCase()})` : title}
      aria-label={label}
      aria-keyshortcuts={rowKey?.toUpperCase()}
      data-row-key-press={rowKey}
      tabIndex={tabIndex}
      aria-expanded={expanded}
      aria-controls={controls}
      disabled={disabled}
      onClick={onClick}
      className={`shrink-0 rounded-control ${compact ? "p-0.5" : "p-1.5"} text-muted transition-colors disabled:cursor-not-allowed disabled:opacity-30 ${HOVERS[variant]}`}
    >
      {children}
    </button>
  );
}
