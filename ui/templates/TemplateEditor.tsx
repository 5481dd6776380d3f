import { useId, type ChangeEvent, type ReactNode } from "react";
import { Check } from "lucide-react";
import type { Template } from "../api";
import Modal from "../theme/Modal";
import { ACCENT_DISABLED } from "../theme/buttonStates";
import { INSERT_TAGS, withTagAppended } from "./templateDraft";

export interface TemplateEditorProps {
  draft: Template;
  isNew: boolean;
  onChange: (draft: Template) => void;
  onCancel: () => void;
  onSave: () => void;
  /** While a save is under way the save button takes no second press. */
  saving: boolean;
}

const field =
  "w-full rounded-control border border-border bg-bg px-3 py-2 font-mono text-xs text-text transition-colors placeholder:text-muted focus:border-accent";

interface LabelledProps {
  id: string;
  label: string;
  required?: boolean;
  hint?: string;
  children: ReactNode;
}

function Labelled({ id, label, required = false, hint, children }: LabelledProps) {
  return (
    <div>
      <label htmlFor={id} className="mb-1.5 block text-label text-muted">
        {label}
        {required && <span className="ml-0.5 text-danger">*</span>}
      </label>
      {children}
      {hint && <p className="mt-1 text-caption text-muted">{hint}</p>}
    </div>
  );
}

type TextKey = "category" | "title" | "subject" | "body";

/** The dialog that edits the page's copy of one template; the page decides what saving means. */
export default function TemplateEditor({
  draft,
  isNew,
  onChange,
  onCancel,
  onSave,
  saving,
}: TemplateEditorProps) {
  const id = useId();
  const idOf = (key: TextKey) => `${id}-${key}`;
  /** The id, value and change handler of the control that edits one text of the draft. */
  const control = (key: TextKey) => ({
    id: idOf(key),
    value: draft[key],
    onChange: (event: ChangeEvent<HTMLInputElement | HTMLTextAreaElement>) =>
      onChange({ ...draft, [key]: event.target.value }),
  });

  return (
    <Modal
      title={isNew ? "New Template" : "Edit Template"}
      width={640}
      level={50}
      backdropOpacity={70}
      onClose={onCancel}
      footer={
        <>
          <button
            type="button"
            className="rounded-control border border-border px-3 py-1.5 font-mono text-xs text-muted transition-colors hover:text-text"
            onClick={onCancel}
          >
            Cancel
          </button>
          <button
            type="button"
            disabled={saving}
            className={`flex items-center gap-1.5 rounded-control bg-accent px-3 py-1.5 font-mono text-xs font-semibold text-bg transition-colors hover:bg-accent/90 ${ACCENT_DISABLED}`}
            onClick={onSave}
          >
            <Check size={13} />
            Save Template
          </button>
        </>
      }
    >
      <div className="space-y-4">
        <div className="grid grid-cols-2 gap-3">
          <Labelled
            id={idOf("category")}
            label="Category"
            required
            hint="Must match the sheet/category name exactly"
          >
            <input
              autoFocus
              className={field}
              placeholder="e.g. Pediatrician"
              {...control("category")}
            />
          </Labelled>
          <Labelled
            id={idOf("title")}
            label="Title"
            required
            hint="Must match the contact title exactly"
          >
            <input className={field} placeholder="e.g. MD, NP, OM, RN" {...control("title")} />
          </Labelled>
        </div>
        <Labelled id={idOf("subject")} label="Subject">
          <input
            className={field}
            placeholder="e.g. Pediatric Nutrition Update – {{practice_name}}"
            {...control("subject")}
          />
        </Labelled>
        <Labelled id={idOf("body")} label="Body">
          <textarea
            rows={12}
            className={`${field} resize-none leading-relaxed`}
            placeholder="Email body… use merge tags like {{name}}, {{practice_name}}"
            {...control("body")}
          />
        </Labelled>
        <div>
          <p className="mb-1.5 text-label text-muted">Insert merge tag into body</p>
          <div className="flex flex-wrap gap-1.5">
            {INSERT_TAGS.map((tag) => (
              <button
                key={tag}
                type="button"
                className="rounded-control border border-accent/20 bg-accent/10 px-2 py-0.5 font-mono text-caption text-accent transition-colors hover:bg-accent/20"
                onClick={() => onChange(withTagAppended(draft, tag))}
              >
                {tag}
              </button>
            ))}
          </div>
        </div>
      </div>
    </Modal>
  );
}
