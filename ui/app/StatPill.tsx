import type { ReactNode } from "react";

export interface StatPillProps {
  label: string;
  value: ReactNode;
  highlight?: boolean;
}

export default function StatPill({ label, value, highlight = false }: StatPillProps) {
  return (
    <span className="rounded-full border border-border bg-surface2 px-3 py-1 font-mono text-label">
      <span className="text-muted">{label}: </span>
      <span className={highlight ? "text-accent" : "text-text"}>{value}</span>
    </span>
  );
}
