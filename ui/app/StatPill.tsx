import type { ReactNode } from "react";

export interface StatPillProps {
  label: string;
  value: ReactNode;
  /** Stands for the label where the header is too narrow for it. */
  icon: ReactNode;
  highlight?: boolean;
}

/** A figure of the header. In a narrow header (a small window, a large zoom) the label folds
 *  into its icon, still read out and shown as the tooltip, so the pills keep to one line. */
export default function StatPill({ label, value, icon, highlight = false }: StatPillProps) {
  return (
    <span
      title={label}
      className="flex shrink-0 items-center gap-1 rounded-full border border-border bg-surface2 px-3 py-1 font-mono text-label whitespace-nowrap"
    >
      <span aria-hidden="true" className="hidden text-muted @max-[50rem]:inline">
        {icon}
      </span>
      <span className="text-muted @max-[50rem]:sr-only">{label}: </span>
      <span className={highlight ? "text-accent" : "text-text"}>{value}</span>
    </span>
  );
}
