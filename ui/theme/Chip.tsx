import type { ReactNode } from "react";

const TONES = {
  accent: "border-accent/20 bg-accent/10 text-accent",
  accent2: "border-accent2/20 bg-accent2/10 text-accent2",
} as const;

/** A small tinted pill: titles and merge tags in accent, categories in accent2. A text longer
 *  than its column ends in an ellipsis instead of running over the next one; hovering shows it. */
export default function Chip({
  tone,
  children,
}: {
  tone: keyof typeof TONES;
  children: ReactNode;
}) {
  return (
    <span
      className={`inline-block max-w-full truncate rounded-control border px-1.5 py-px align-middle font-mono text-caption ${TONES[tone]}`}
      title={typeof children === "string" ? children : undefined}
    >
      {children}
    </span>
  );
}
