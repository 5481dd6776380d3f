import type { ButtonHTMLAttributes, ReactNode } from "react";

const FILLED = "bg-accent font-semibold text-bg hover:bg-accent/90";

/** What a button is for. A filled button taking no press fades; `primaryGreyed` turns grey
 *  instead, for a way on that waits for a choice first (the import dialog's steps). */
const VARIANTS = {
  primary: `${FILLED} disabled:cursor-not-allowed disabled:opacity-40 disabled:hover:bg-accent`,
  primaryGreyed: `${FILLED} disabled:cursor-not-allowed disabled:bg-disabled disabled:opacity-50`,
  cancel: "border border-border bg-transparent text-muted hover:text-text",
  secondary:
    "border border-border bg-surface2 hover:bg-border disabled:cursor-not-allowed disabled:opacity-40 disabled:hover:bg-surface2",
} as const;

/** Dialog footers and the import dialog take the editors' 6 px corners; page toolbars and the
 *  template editor the smaller controls' 4 px. */
const SIZES = {
  dialog: "rounded-field px-3.5 py-[7px]",
  wide: "rounded-field px-4 py-[7px]",
  toolbar: "rounded-control px-3 py-1.5",
} as const;

type ButtonVariant = keyof typeof VARIANTS;
export type ButtonSize = keyof typeof SIZES;

export interface ButtonProps extends Omit<
  ButtonHTMLAttributes<HTMLButtonElement>,
  "className" | "type"
> {
  variant: ButtonVariant;
  /** "submit" for the one button that Enter in a dialog's one-line field presses. */
  type?: "button" | "submit";
  size?: ButtonSize;
  /** Drawn before the label. */
  icon?: ReactNode;
}

/** Every text button of the interface. */
export default function Button({
  variant,
  size = "dialog",
  icon,
  type = "button",
  children,
  ...button
}: ButtonProps) {
  return (
    <button
      type={type}
      className={`flex shrink-0 items-center gap-1.5 font-mono text-xs transition-colors ${SIZES[size]} ${VARIANTS[variant]}`}
      {...button}
    >
      {icon}
      {children}
    </button>
  );
}
