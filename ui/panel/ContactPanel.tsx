import { useId, useState, type ReactNode } from "react";
import { Circle, CircleCheck, Mail, Pencil } from "lucide-react";
import { addContactNote, deleteContactNote, editContactNote } from "../api";
import Button from "../components/Button";
import Chip from "../components/Chip";
import Modal from "../components/Modal";
import { TextAreaField } from "../components/Field";
import { localDateTime, timeAgo } from "../lib/emailedTimes";
import { fullName } from "../lib/fullName";
import type { ContactPanelProps } from "../lib/contactPanelProps";
import { useSubmitOnce } from "../lib/useSubmitOnce";
import { hasEmail } from "../lib/emailAddress";
import { placeLine } from "../lib/placeLine";
import HistoryList from "./HistoryList";
import type { NoteChanges } from "./NoteEntry";
import { useContactHistory } from "./useContactHistory";

/** A label and its value; an empty value shows a dash. */
function Detail({ label, children }: { label: string; children: ReactNode }) {
  const empty = children === "" || children == null;
  return (
    <div className="grid grid-cols-[6.5rem_1fr] gap-2 py-0.5">
      <dt className="text-muted">{label}</dt>
      <dd className="min-w-0 break-words whitespace-pre-wrap">
        {empty ? <span className="text-muted">—</span> : children}
      </dd>
    </div>
  );
}

function Section({ title, children }: { title: string; children: ReactNode }) {
  const id = useId();
  return (
    <div role="group" aria-labelledby={id} className="flex flex-col gap-1.5">
      <h3 id={id} className="text-caption tracking-widest text-muted uppercase">
        {title}
      </h3>
      {children}
    </div>
  );
}

/**
 * The side drawer for one contact: everything stored about it and its practice, its history
 * newest first with a field to add a note, and its actions. Escape or × closes it; focus stays
 * inside while it is open and goes back to where it came from.
 */
export default function ContactPanel({
  contact,
  practice,
  covered,
  showToast,
  onClose,
  onCompose,
  onEdit,
  onToggleSent,
}: ContactPanelProps) {
  const contactId = contact.id ?? 0;
  // The page replaces a contact's record at every reload and every write that touched it: a
  // new object means the history may have changed too (a mark, a send from the composer).
  const history = useContactHistory(contactId, contact);
  const [note, setNote] = useState("");
  const [body, bodyRef] = useState<HTMLDivElement | null>(null);
  const toggleSent = useSubmitOnce(() => onToggleSent(contact));

  const addNote = useSubmitOnce(async () => {
    const text = note.trim();
    if (text === "") return;
    try {
      await addContactNote(contactId, text);
    } catch (error) {
      console.error("Failed to add note:", error);
      showToast("Failed to add note", "error");
      return;
    }
    showToast("Note added");
    setNote("");
    history.refresh();
    // The button goes disabled with the field emptied; focus stays with the writing.
    body?.querySelector("textarea")?.focus();
  });

  // A note's change is told like its adding, and the history shows it once stored.
  async function changeNote(change: () => Promise<unknown>, done: string, failed: string) {
    try {
      await change();
    } catch (error) {
      showToast(`${failed}: ${error}`, "error");
      return false;
    }
    showToast(done);
    history.refresh();
    return true;
  }
  const noteChanges: NoteChanges = {
    edit: (entry, text) =>
      changeNote(() => editContactNote(entry.id, text), "Note changed", "Failed to change note"),
    remove: async (entry) =>
      window.confirm("Delete this note?") &&
      changeNote(() => deleteContactNote(entry.id), "Note deleted", "Failed to delete note"),
  };

  const name = fullName(contact);
  const address = [
    practice?.street ?? "",
    placeLine(practice?.city, practice?.state),
    practice?.zip ?? "",
  ]
    .filter((part) => part !== "")
    .join(", ");

  return (
    <Modal
      placement="drawer"
      title={name === "" ? "Contact" : name}
      subtitle={contact.practice_name}
      width={440}
      level={40}
      backdropOpacity={40}
      covered={covered}
      onClose={onClose}
    >
      <div className="flex flex-wrap gap-2 border-b border-border px-5 py-3">
        <Button
          variant="primary"
          size="toolbar"
          icon={<Mail size={13} />}
          disabled={!hasEmail(contact)}
          onClick={() => onCompose(contact)}
        >
          Compose
        </Button>
        <Button
          variant="secondary"
          size="toolbar"
          icon={<Pencil size={13} />}
          onClick={() => onEdit(contact)}
        >
          Edit
        </Button>
        <Button
          variant="secondary"
          size="toolbar"
          icon={
            contact.emailed ? <CircleCheck size={13} className="text-sent" /> : <Circle size={13} />
          }
          onClick={() => void toggleSent.run()}
        >
          {contact.emailed ? "Mark unsent" : "Mark sent"}
        </Button>
      </div>

      {/* A tab stop of its own, so that the keyboard can scroll a long history. */}
      <div
        ref={bodyRef}
        role="region"
        aria-label="Details and history"
        tabIndex={0}
        className="flex flex-1 flex-col gap-5 overflow-y-auto px-5 py-4"
      >
        <Section title="Contact">
          <dl>
            <Detail label="Salutation">{contact.salutation}</Detail>
            <Detail label="First name">{contact.first_name}</Detail>
            <Detail label="Last name">{contact.last_name}</Detail>
            <Detail label="Title">
              {contact.title !== "" && <Chip tone="accent">{contact.title}</Chip>}
            </Detail>
            <Detail label="Email">{contact.email}</Detail>
            <Detail label="Phone">{contact.phone}</Detail>
            <Detail label="Status">
              {contact.emailed ? "Sent" : "Pending"}
              {contact.last_emailed_at &&
                ` · last e-mailed ${localDateTime(contact.last_emailed_at)} (${timeAgo(contact.last_emailed_at)})`}
            </Detail>
            <Detail label="Notes">{contact.notes}</Detail>
          </dl>
        </Section>

        <Section title="Practice">
          <dl>
            <Detail label="Name">{practice?.name ?? contact.practice_name ?? ""}</Detail>
            <Detail label="Type">{practice?.type_ ?? ""}</Detail>
            <Detail label="Category">
              {(practice?.category ?? "") !== "" && (
                <Chip tone="accent2">{practice?.category}</Chip>
              )}
            </Detail>
            <Detail label="Veeva ID">{practice?.veeva_id ?? ""}</Detail>
            <Detail label="Phone">{practice?.phone ?? ""}</Detail>
            <Detail label="Address">{address}</Detail>
            <Detail label="Notes">{practice?.notes ?? ""}</Detail>
          </dl>
        </Section>

        <Section title="History">
          <div className="flex flex-col gap-2">
            <TextAreaField
              label="Add note"
              placeholder="Left samples with the front desk…"
              value={note}
              onChange={(event) => setNote(event.target.value)}
              onKeyDown={(event) => {
                // Ctrl+Enter adds the note; Enter alone starts a new line.
                if (event.key === "Enter" && (event.ctrlKey || event.metaKey)) {
                  event.preventDefault();
                  void addNote.run();
                }
              }}
            />
            <div className="flex justify-end">
              <Button
                variant="secondary"
                size="toolbar"
                disabled={note.trim() === ""}
                onClick={() => void addNote.run()}
              >
                {addNote.busy ? "Adding…" : "Add note"}
              </Button>
            </div>
          </div>
          {history.state.status === "loading" && <p className="text-muted">Loading history…</p>}
          {history.state.status === "failed" && (
            <p role="alert" className="text-danger">
              The history could not be loaded.
            </p>
          )}
          {history.state.status === "loaded" && (
            <HistoryList entries={history.state.entries} scroller={body} notes={noteChanges} />
          )}
        </Section>
      </div>
    </Modal>
  );
}
