import { useId, useState } from "react";
import { FolderInput } from "lucide-react";
import DialogActions from "../components/DialogActions";
import { TextField } from "../components/Field";
import Modal from "../components/Modal";
import { counted } from "../lib/counted";

export interface MoveToCategoryDialogProps {
  practiceCount: number;
  /** The categories there are, offered as the field is typed in. */
  categories: string[];
  onMove: (category: string) => Promise<unknown>;
  onClose: () => void;
}

/** Asks for the category the selected practices move to: one there is, or a new one. */
export default function MoveToCategoryDialog({
  practiceCount,
  categories,
  onMove,
  onClose,
}: MoveToCategoryDialogProps) {
  const [category, setCategory] = useState("");
  const listId = useId();
  return (
    <Modal
      title="Move to category"
      subtitle={counted(practiceCount, "practice")}
      width={420}
      level={999}
      backdropOpacity={70}
      onClose={onClose}
      dirty={category !== ""}
      footer={
        <DialogActions
          onCancel={onClose}
          onConfirm={() => onMove(category.trim())}
          icon={<FolderInput size={13} />}
          pressedByEnter
        >
          Move
        </DialogActions>
      }
    >
      <TextField
        label="Category"
        autoFocus
        list={listId}
        value={category}
        hint="Leave empty for no category"
        onChange={(event) => setCategory(event.target.value)}
      />
      <datalist id={listId}>
        {categories.map((name) => (
          <option key={name} value={name} />
        ))}
      </datalist>
    </Modal>
  );
}
