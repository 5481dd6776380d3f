import { useState } from "react";
import { logActivity, type ActivityKind } from "../api";
import DialogActions from "../components/DialogActions";
import Modal from "../components/Modal";
import { SelectField, TextAreaField, TextField } from "../components/Field";
import { localMinute } from "../lib/fieldDates";
import { fullName } from "../lib/fullName";
import { ACTIVITY_WORDS, type LogActivityProps } from "../lib/logActivityProps";

const OUTCOMES: Record<ActivityKind, string[]> = {
  visit: ["Seen", "Left material", "Not available"],
  call: ["Reached", "Left message", "No answer", "Wrong number"],
  note: [],
};

/**
 * One dialog for a visit, a call or a note at a practice: when (now unless changed, for the
 * evening's logging), the outcome, who was seen, a note and optionally the next step. Enter in
 * any one-line field logs it.
 */
export default function LogActivityDialog({
  practice,
  contacts,
  kind,
  showToast,
  onClose,
  onLogged,
}: LogActivityProps) {
  const words = ACTIVITY_WORDS[kind];
  const [at, setAt] = useState(() => localMinute());
  const [outcome, setOutcome] = useState(OUTCOMES[kind][0] ?? "");
  const [seen, setSeen] = useState<number[]>([]);
  const [note, setNote] = useState("");
  const [stepDue, setStepDue] = useState("");
  const [stepText, setStepText] = useState("");
  const [problem, setProblem] = useState<string | null>(null);

  const dirty = note !== "" || seen.length > 0 || stepDue !== "" || stepText !== "";

  const save = async () => {
    if (kind === "note" && note.trim() === "") return setProblem("Write the note first.");
    if ((stepDue === "") !== (stepText.trim() === ""))
      return setProblem("A next step needs both a date and what to do.");
    try {
      await logActivity({
        practice_id: practice.id ?? 0,
        kind,
        at,
        outcome,
        contact_ids: seen,
        note: note.trim(),
        next_step: stepDue === "" ? null : { due: stepDue, text: stepText.trim() },
      });
    } catch (error) {
      console.error("Failed to log:", error);
      showToast(`Failed to ${words.action.toLowerCase()}`, "error");
      return;
    }
    showToast(words.done);
    onClose();
    onLogged?.();
  };

  const toggle = (id: number) =>
    setSeen((now) => (now.includes(id) ? now.filter((other) => other !== id) : [...now, id]));

  return (
    <Modal
      title={words.action}
      subtitle={practice.name}
      width={480}
      level={999}
      backdropOpacity={75}
      onClose={onClose}
      dirty={dirty}
      footer={
        <DialogActions onCancel={onClose} onConfirm={save} pressedByEnter>
          {words.action}
        </DialogActions>
      }
    >
      <div className="flex flex-col gap-3">
        <div className="grid grid-cols-2 gap-3">
          <TextField
            label="When"
            type="datetime-local"
            required
            value={at}
            onChange={(event) => setAt(event.target.value)}
          />
          {kind !== "note" && (
            <SelectField
              label="Outcome"
              value={outcome}
              onChange={(event) => setOutcome(event.target.value)}
            >
              {OUTCOMES[kind].map((choice) => (
                <option key={choice}>{choice}</option>
              ))}
            </SelectField>
          )}
        </div>
        {kind !== "note" && contacts.length > 0 && (
          <fieldset className="flex flex-col gap-1">
            <legend className="mb-1 text-label text-muted">
              {kind === "visit" ? "Seen" : "Spoken to"}
            </legend>
            {contacts.map((contact) => (
              <label key={contact.id} className="flex items-center gap-2 text-xs">
                <input
                  type="checkbox"
                  checked={seen.includes(contact.id ?? 0)}
                  onChange={() => toggle(contact.id ?? 0)}
                />
                {fullName(contact) || "(no name)"}
                {contact.title !== "" && <span className="text-muted">{contact.title}</span>}
              </label>
            ))}
          </fieldset>
        )}
        <TextAreaField
          label="Note"
          value={note}
          onChange={(event) => setNote(event.target.value)}
        />
        <div className="grid grid-cols-[10rem_1fr] gap-3">
          <TextField
            label="Next step on"
            type="date"
            value={stepDue}
            onChange={(event) => setStepDue(event.target.value)}
          />
          <TextField
            label="Next step"
            placeholder="Bring the new leaflet"
            value={stepText}
            onChange={(event) => setStepText(event.target.value)}
          />
        </div>
        {problem && (
          <p role="alert" className="text-caption text-danger">
            {problem}
          </p>
        )}
      </div>
    </Modal>
  );
}
