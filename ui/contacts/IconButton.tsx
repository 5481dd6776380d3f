import type { ReactNode } from "react";

export interface IconButtonProps {
  onClick: () => void;
  title: string;
  danger?: boolean;
  disabled?: boolean;
  children: ReactNode;
}

/** The small square button of every row action; the title is its tooltip and its name. */
export default function IconButton({
  onClick,
  title,
  danger = false,
  disabled = false,
  children,
}: IconButtonProps) {
  const hover = danger
    ? "enabled:hover:bg-danger/10 enabled:hover:text-danger"
    : "enabled:hover:bg-surface2 enabled:hover:text-text";
  return (
    <button
      type="button"
      title={title}
      aria-label={title}
      disabled={disabled}
      onClick={onClick}
      className={`rounded-control p-1.5 text-muted transition-colors disabled:cursor-not-allowed disabled:opacity-30 ${hover}`}
    >
      {children}
    </button>
  );
}
