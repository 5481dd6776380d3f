import type { ReactNode } from "react";

const TONES = {
  accent: "border-accent/20 bg-accent/10 text-accent",
  accent2: "border-accent2/20 bg-accent2/10 text-accent2",
} as const;

/** A small tinted pill: titles and merge tags in accent, categories in accent2. */
export default function Chip({
  tone,
  children,
}: {
  tone: keyof typeof TONES;
  children: ReactNode;
}) {
  return (
    <span
      className={`inline-block rounded-control border px-1.5 py-px font-mono text-caption whitespace-nowrap ${TONES[tone]}`}
    >
      {children}
    </span>
  );
}
