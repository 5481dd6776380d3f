import type { ChangeEvent } from "react";
import type { Template } from "../api";
import DialogActions from "../components/DialogActions";
import { TextAreaField, TextField } from "../components/Field";
import MergeTagChips from "../components/MergeTagChips";
import Modal from "../components/Modal";
import { TEMPLATE_TAGS } from "../lib/mergeTags";
import { withTagAppended } from "./templateDraft";

export interface TemplateEditorProps {
  draft: Template;
  isNew: boolean;
  /** Whether the draft differs from the template the editor opened on. */
  dirty: boolean;
  onChange: (draft: Template) => void;
  onCancel: () => void;
  /** Settles once the save has finished; until then the save button takes no second press. */
  onSave: () => Promise<void>;
}

type TextKey = "category" | "title" | "subject" | "body";

/** The dialog that edits the page's copy of one template; the page decides what saving means. */
export default function TemplateEditor({
  draft,
  isNew,
  dirty,
  onChange,
  onCancel,
  onSave,
}: TemplateEditorProps) {
  /** The value and change handler of the field that edits one text of the draft. */
  const control = (key: TextKey) => ({
    look: "roomy" as const,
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
      dirty={dirty}
      footer={
        <DialogActions onCancel={onCancel} onConfirm={onSave} size="toolbar" pressedByEnter>
          Save Template
        </DialogActions>
      }
    >
      <div className="space-y-4">
        <div className="grid grid-cols-2 gap-3">
          <TextField
            label="Category"
            required
            hint="Must match the sheet/category name exactly"
            autoFocus
            placeholder="e.g. Pediatrician"
            {...control("category")}
          />
          <TextField
            label="Title"
            required
            hint="Must match the contact title exactly"
            placeholder="e.g. MD, NP, OM, RN"
            {...control("title")}
          />
        </div>
        <TextField
          label="Subject"
          placeholder="e.g. Pediatric Nutrition Update – {{practice_name}}"
          {...control("subject")}
        />
        <TextAreaField
          label="Body"
          rows={12}
          placeholder="Email body… use merge tags like {{name}}, {{practice_name}}"
          {...control("body")}
        />
        <div>
          <p className="mb-1.5 text-label text-muted">Insert merge tag into body</p>
          <MergeTagChips
            tags={TEMPLATE_TAGS}
            onPick={(tag) => onChange(withTagAppended(draft, tag))}
          />
        </div>
      </div>
    </Modal>
  );
}
