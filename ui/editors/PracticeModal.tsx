import { useState } from "react";
import { findPracticeDuplicates, type Practice } from "../api";
import DialogActions from "../components/DialogActions";
import { TextField } from "../components/Field";
import Modal from "../components/Modal";
import { practiceWarning } from "../lib/duplicateText";
import { recordChanged } from "../lib/recordChanged";
import { bindText } from "./bindText";
import CategoryField from "./CategoryField";
import DuplicateNotice from "./DuplicateNotice";
import NotesField from "./NotesField";
import { useDuplicateWarning } from "./useDuplicateWarning";

export interface PracticeModalProps {
  /** The practice to edit; the dialog changes only its own copy until saved. */
  practice: Practice;
  /**
   * The page's save of the edited copy (identifier included): it sends the command, shows the
   * notification and closes this dialog only when the save succeeded, so a failed save leaves
   * the user's edits in place. Until the promise it returns settles, the dialog refuses another
   * save.
   */
  onSave: (practice: Practice) => Promise<void> | void;
  onClose: () => void;
}

export default function PracticeModal({ practice, onSave, onClose }: PracticeModalProps) {
  // The practice edited: the one given, or the stored one the user opened instead.
  const [opened, setOpened] = useState(practice);
  const [edited, setEdited] = useState<Practice>(() => ({ ...practice }));
  const duplicate = useDuplicateWarning(findPracticeDuplicates, practiceWarning);

  const text = bindText(edited, setEdited);
  const save = async () => {
    if (await duplicate.mayGoOn(edited)) await onSave(edited);
  };
  const openStored = (stored: Practice) => {
    duplicate.dismiss();
    setOpened(stored);
    setEdited({ ...stored });
  };

  return (
    <Modal
      title="Edit Practice"
      width={560}
      level={999}
      backdropOpacity={75}
      onClose={onClose}
      dirty={recordChanged(opened, edited)}
      footer={
        <DialogActions onCancel={onClose} onConfirm={save} pressedByEnter>
          Save Practice
        </DialogActions>
      }
    >
      <div className="flex flex-col gap-3">
        <div className="grid grid-cols-2 gap-3">
          <TextField label="Practice Name" autoFocus {...text("name")} />
          <CategoryField
            {...text("category")}
            onUse={(category) => setEdited((now) => ({ ...now, category }))}
          />
          <TextField label="Type" {...text("type_")} />
          <TextField label="Phone" {...text("phone")} />
          <TextField label="Veeva ID" {...text("veeva_id")} />
        </div>
        <TextField label="Street" {...text("street")} />
        <div className="grid grid-cols-3 gap-3">
          <TextField label="City" {...text("city")} />
          {/* Only typing is limited: a longer stored state is shown and kept. */}
          <TextField label="State" maxLength={2} {...text("state")} />
          <TextField label="Zip" {...text("zip")} />
        </div>
        <NotesField {...text("notes")} />
      </div>
      {duplicate.warned && (
        <DuplicateNotice
          text={duplicate.warned.text}
          onOpen={() => openStored(duplicate.warned!.stored)}
          onSaveAnyway={() => void save()}
        />
      )}
    </Modal>
  );
}
