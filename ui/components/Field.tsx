import {
  useId,
  type InputHTMLAttributes,
  type ReactNode,
  type SelectHTMLAttributes,
  type TextareaHTMLAttributes,
} from "react";

// Labelled fields. Two looks: `compact`, the record editors' 6 px corners and close padding,
// and `roomy`, the writing dialogs' 4 px corners and wider padding. Both show focus as the
// theme does for every field: an accent border, and a ring when the keyboard brought it.

const COMPACT_BOX =
  "w-full rounded-field border border-border bg-bg px-2.5 font-mono text-xs text-text transition-colors placeholder:text-muted";

const CONTROL = {
  compact: `${COMPACT_BOX} py-[7px]`,
  roomy:
    "w-full rounded-control border border-border bg-bg px-3 py-2 font-mono text-xs text-text transition-colors placeholder:text-muted",
} as const;

/** Compact text areas are notes: two lines at least, enlarged vertically only. Roomy ones hold
 *  a message: a fixed size and relaxed lines. */
const TEXT_AREA = {
  compact: "min-h-[3.25rem] resize-y",
  roomy: "resize-none leading-relaxed",
} as const;

type FieldLook = keyof typeof CONTROL;

interface FieldLabelProps {
  label: string;
  /** Marks the label with a star. */
  required?: boolean;
  /** A line under the field saying what it must hold. */
  hint?: string;
}

/** A label above its control; the label names the control for assistive technology. */
function Field({
  label,
  required = false,
  hint,
  children,
}: FieldLabelProps & { children: ReactNode }) {
  const labelled = (
    <label className="flex min-w-0 flex-col gap-[5px]">
      <span className="text-label text-muted">
        {label}
        {required && <span className="text-danger"> *</span>}
      </span>
      {children}
    </label>
  );
  if (hint === undefined) return labelled;
  return (
    <div className="min-w-0">
      {labelled}
      <p className="mt-1 text-caption text-muted">{hint}</p>
    </div>
  );
}

/** Compact unless told. */
type Look = { look?: FieldLook };

export function TextField({
  look = "compact",
  label,
  required,
  hint,
  problem,
  ...input
}: Look &
  FieldLabelProps & {
    /** What is wrong with the value, said under the field; the field is then marked invalid. */
    problem?: string | null;
  } & Omit<InputHTMLAttributes<HTMLInputElement>, "className">) {
  const problemId = useId();
  const field = (
    <Field label={label} required={required} hint={hint}>
      <input
        className={CONTROL[look]}
        aria-invalid={problem ? true : undefined}
        aria-describedby={problem ? problemId : undefined}
        {...input}
      />
    </Field>
  );
  if (!problem) return field;
  return (
    <div className="min-w-0">
      {field}
      <p id={problemId} className="mt-1 text-caption text-danger">
        {problem}
      </p>
    </div>
  );
}

export function TextAreaField({
  look = "compact",
  label,
  required,
  hint,
  ...textarea
}: Look & FieldLabelProps & Omit<TextareaHTMLAttributes<HTMLTextAreaElement>, "className">) {
  return (
    <Field label={label} required={required} hint={hint}>
      <textarea className={`${CONTROL[look]} ${TEXT_AREA[look]}`} {...textarea} />
    </Field>
  );
}

/** The record editors' choice list, held to the height of the compact inputs beside it. */
export function SelectField({
  label,
  required,
  ...select
}: Omit<FieldLabelProps, "hint"> & Omit<SelectHTMLAttributes<HTMLSelectElement>, "className">) {
  return (
    <Field label={label} required={required}>
      {/* No padding above and below: in a fixed height, WebKit would push the text out. */}
      <select className={`${COMPACT_BOX} h-8`} {...select} />
    </Field>
  );
}
