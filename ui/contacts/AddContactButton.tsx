import { Plus } from "lucide-react";
import Button from "../components/Button";

/** The page's one way to add a contact, with its shortcut named for pointer and screen reader
 *  alike; the header and the empty-database welcome both offer it. */
export default function AddContactButton({ onClick }: { onClick: () => void }) {
  return (
    <Button
      variant="primary"
      size="toolbar"
      icon={<Plus size={12} />}
      title="Add Contact (Ctrl+N)"
      aria-keyshortcuts="Control+N"
      onClick={onClick}
    >
      Add Contact
    </Button>
  );
}
