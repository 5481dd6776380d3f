import type { MouseEventHandler, ReactNode } from "react";

/** The pointer's tint: a fill that shows on the background the button sits on, or danger. */
const HOVERS = {
  ghost: "enabled:hover:bg-surface2 enabled:hover:text-text",
  ghostOnSurface2: "enabled:hover:bg-border enabled:hover:text-text",
  danger: "enabled:hover:bg-danger/10 enabled:hover:text-danger",
} as const;

export interface IconButtonProps {
  onClick: MouseEventHandler<HTMLButtonElement>;
  title: string;
  /** `ghostOnSurface2` for buttons on a surface2 strip, where the ghost's fill would not show. */
  variant?: keyof typeof HOVERS;
  disabled?: boolean;
  children: ReactNode;
}

/** The small square button of every row and card action; the title is its tooltip and its name. */
export default function IconButton({
  onClick,
  title,
  variant = "ghost",
  disabled = false,
  children,
}: IconButtonProps) {
  return (
    <button
      type="button"
      title={title}
      aria-label={title}
      disabled={disabled}
      onClick={onClick}
      className={`rounded-control p-1.5 text-muted transition-colors disabled:cursor-not-allowed disabled:opacity-30 ${HOVERS[variant]}`}
    >
      {children}
    </button>
  );
}
