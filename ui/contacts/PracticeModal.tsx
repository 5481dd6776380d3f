import { useState } from "react";
import type { Practice } from "../api";
import Modal from "../theme/Modal";
import {
  CancelButton,
  editorFieldClass,
  Field,
  notesFieldClass,
  PrimaryButton,
} from "./dialogParts";

export interface PracticeModalProps {
  /** The practice to edit; the dialog changes only its own copy until saved. */
  practice: Practice;
  /**
   * The page's save of the edited copy (identifier included): it sends the command, shows the
   * notification and closes this dialog only when the save succeeded, so a failed save leaves
   * the user's edits in place.
   */
  onSave: (practice: Practice) => Promise<void> | void;
  onClose: () => void;
}

type TextKey = Exclude<keyof Practice, "id">;

export default function PracticeModal({ practice, onSave, onClose }: PracticeModalProps) {
  const [edited, setEdited] = useState<Practice>(() => ({ ...practice }));

  const input = (key: TextKey, extra: { maxLength?: number; autoFocus?: boolean } = {}) => (
    <input
      className={editorFieldClass}
      value={edited[key]}
      onChange={(event) => setEdited((current) => ({ ...current, [key]: event.target.value }))}
      {...extra}
    />
  );

  return (
    <Modal
      title="Edit Practice"
      width={560}
      level={999}
      backdropOpacity={75}
      onClose={onClose}
      footer={
        <>
          <CancelButton onClick={onClose} />
          <PrimaryButton onClick={() => onSave(edited)}>Save Practice</PrimaryButton>
        </>
      }
    >
      <div className="flex flex-col gap-3">
        <div className="grid grid-cols-2 gap-3">
          <Field label="Practice Name">{input("name", { autoFocus: true })}</Field>
          <Field label="Category">{input("category")}</Field>
          <Field label="Type">{input("type_")}</Field>
          <Field label="Phone">{input("phone")}</Field>
          <Field label="Veeva ID">{input("veeva_id")}</Field>
        </div>
        <Field label="Street">{input("street")}</Field>
        <div className="grid grid-cols-3 gap-3">
          <Field label="City">{input("city")}</Field>
          {/* Only typing is limited: a longer stored state is shown and kept. */}
          <Field label="State">{input("state", { maxLength: 2 })}</Field>
          <Field label="Zip">{input("zip")}</Field>
        </div>
        <Field label="Notes">
          <textarea
            className={notesFieldClass}
            rows={2}
            value={edited.notes}
            onChange={(event) =>
              setEdited((current) => ({ ...current, notes: event.target.value }))
            }
          />
        </Field>
      </div>
    </Modal>
  );
}
