import type { ReactNode } from "react";

const TONES = {
  accent: "border-accent/20 bg-accent/10 text-accent",
  accent2: "border-accent2/20 bg-accent2/10 text-accent2",
} as const;

/** `tag` sits in a table column and ends in an ellipsis instead of running over the next one,
 *  the full text shown on hover; `pill` keeps its whole text beside a line that gives way. */
const SHAPES = {
  tag: "inline-block max-w-full truncate rounded-control px-1.5 py-px align-middle",
  pill: "shrink-0 rounded-full px-2 py-0.5",
} as const;

/** A small tinted label: titles in accent, categories in accent2. It holds a user's text, in
 *  its own writing direction. */
export default function Chip({
  tone,
  shape = "tag",
  text,
  children,
}: {
  tone: keyof typeof TONES;
  shape?: keyof typeof SHAPES;
  /** The whole text, for the hover of a tag whose children are more than its text. */
  text?: string;
  children: ReactNode;
}) {
  const whole = text ?? (typeof children === "string" ? children : undefined);
  return (
    <span
      dir="auto"
      className={`border font-mono text-caption ${SHAPES[shape]} ${TONES[tone]}`}
      title={shape === "tag" ? whole : undefined}
    >
      {children}
    </span>
  );
}
