import type { ReactNode } from "react";

/** The import dialog's filled button; disabled it turns grey and refuses the pointer. */
export default function AccentButton({
  onClick,
  disabled = false,
  icon,
  children,
}: {
  onClick: () => void;
  disabled?: boolean;
  icon: ReactNode;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      disabled={disabled}
      className="flex items-center gap-1.5 rounded-field bg-accent px-4 py-[7px] font-mono text-xs font-semibold text-bg transition-colors hover:bg-accent/90 disabled:cursor-not-allowed disabled:bg-disabled disabled:opacity-50"
      onClick={onClick}
    >
      {icon}
      {children}
    </button>
  );
}
