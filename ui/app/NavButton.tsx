import type { ReactNode } from "react";

export interface NavButtonProps {
  active: boolean;
  onClick: () => void;
  icon: ReactNode;
  label: string;
}

export default function NavButton({ active, onClick, icon, label }: NavButtonProps) {
  return (
    <button
      type="button"
      aria-current={active ? "page" : undefined}
      onClick={onClick}
      className={`flex items-center gap-1.5 rounded-control px-3 py-1.5 font-mono text-xs transition-colors ${
        active ? "bg-surface2 text-accent" : "text-muted hover:bg-surface2 hover:text-text"
      }`}
    >
      {icon}
      {label}
    </button>
  );
}
