import { Upload } from "lucide-react";
import Button from "../components/Button";
import AddContactButton from "./AddContactButton";

/** What an empty database shows instead of an empty list: what the program is for, and the
 *  two ways to begin. */
export default function Welcome({
  onImport,
  onAddContact,
}: {
  onImport: () => void;
  onAddContact: () => void;
}) {
  return (
    <section
      aria-label="Welcome"
      className="flex flex-col items-center gap-4 rounded-card border border-border bg-surface px-6 py-10 text-center"
    >
      <p className="max-w-md text-sm text-text">
        Keep the practices you call on and their contacts, and e-mail each contact from your
        templates.
      </p>
      <div className="flex flex-wrap justify-center gap-2">
        <Button variant="secondary" size="toolbar" icon={<Upload size={12} />} onClick={onImport}>
          Import from Excel
        </Button>
        <AddContactButton onClick={onAddContact} />
      </div>
    </section>
  );
}
