import type { InputHTMLAttributes, ReactNode, TextareaHTMLAttributes } from "react";
import { Check } from "lucide-react";
import { ACCENT_DISABLED } from "../theme/buttonStates";

// The pieces the contact, practice and composer dialogs share, so their fields and buttons
// look the same everywhere.

/** Inputs, selects and text areas of the editors: no focus change. */
export const editorFieldClass =
  "w-full rounded-field border border-border bg-bg px-2.5 py-[7px] font-mono text-xs text-text placeholder:text-muted";

/** Choice lists, held to the height of the text inputs beside them. */
export const selectFieldClass = `${editorFieldClass} h-8`;

/** Note fields: at least two lines, enlarged vertically only. */
export const notesFieldClass = `${editorFieldClass} min-h-[3.25rem] resize-y`;

export function Field({
  label,
  required = false,
  children,
}: {
  label: string;
  /** Marks the label with a star. */
  required?: boolean;
  children: ReactNode;
}) {
  return (
    <label className="flex min-w-0 flex-col gap-[5px]">
      <span className="text-label text-muted">
        {label}
        {required && <span className="text-danger"> *</span>}
      </span>
      {children}
    </label>
  );
}

/** A labelled one-line text input. */
export function TextField({
  label,
  required,
  ...input
}: { label: string; required?: boolean } & Omit<
  InputHTMLAttributes<HTMLInputElement>,
  "className"
>) {
  return (
    <Field label={label} required={required}>
      <input className={editorFieldClass} {...input} />
    </Field>
  );
}

/** The labelled notes field: two lines to start with. */
export function NotesField(
  textarea: Pick<TextareaHTMLAttributes<HTMLTextAreaElement>, "value" | "onChange">,
) {
  return (
    <Field label="Notes">
      <textarea className={notesFieldClass} rows={2} {...textarea} />
    </Field>
  );
}

export function SectionCaption({ children }: { children: ReactNode }) {
  return <div className="mb-3 text-caption tracking-[1px] text-accent uppercase">{children}</div>;
}

export function CancelButton({ onClick }: { onClick: () => void }) {
  return (
    <button
      type="button"
      className="rounded-field border border-border bg-transparent px-3.5 py-[7px] font-mono text-xs text-muted transition-colors hover:text-text"
      onClick={onClick}
    >
      Cancel
    </button>
  );
}

/** A dialog's footer: Cancel, then the dialog's own action. */
export function DialogActions({
  onCancel,
  onConfirm,
  disabled = false,
  icon = <Check size={13} />,
  children,
}: {
  onCancel: () => void;
  onConfirm: () => void;
  disabled?: boolean;
  icon?: ReactNode;
  children: ReactNode;
}) {
  return (
    <>
      <CancelButton onClick={onCancel} />
      <button
        type="button"
        disabled={disabled}
        className={`flex items-center gap-1.5 rounded-field bg-accent px-3.5 py-[7px] font-mono text-xs font-semibold text-bg transition-colors hover:bg-accent/90 ${ACCENT_DISABLED}`}
        onClick={onConfirm}
      >
        {icon}
        {children}
      </button>
    </>
  );
}
