import { useEffect, useState, type ReactNode } from "react";
import { Plus } from "lucide-react";
import {
  findContactDuplicates,
  getPractices,
  upsertPractice,
  type Contact,
  type Practice,
} from "../api";
import { emptyPractice } from "../api/records";
import DialogActions from "../components/DialogActions";
import { SelectField, TextField } from "../components/Field";
import Modal from "../components/Modal";
import { contactWarning } from "../lib/duplicateText";
import { recordChanged } from "../lib/recordChanged";
import ToggleButton from "../components/ToggleButton";
import { bindText } from "./bindText";
import {
  canSaveContact,
  contactFields,
  contactRecord,
  practiceChoiceLabel,
  withPractice,
  type ContactFields,
  type PracticeMode,
} from "./contactForm";
import CategoryField from "./CategoryField";
import DuplicateNotice from "./DuplicateNotice";
import NotesField from "./NotesField";
import { useDuplicateWarning } from "./useDuplicateWarning";
import { salutationOptions } from "./salutationOptions";
import { addressProblem } from "../lib/emailAddress";

export interface ContactModalProps {
  /** The contact to edit; absent to add one. */
  contact?: Contact;
  /** The practice to preselect when adding; absent for none. */
  defaultPracticeId?: number;
  /**
   * The page's save of the finished record: it sends the command, shows the notification and,
   * only when the save succeeded, closes this dialog. It should return a promise that settles
   * once that save has finished, successfully or not; until then the dialog refuses another
   * save, so a second press cannot send the contact twice. A failed save should resolve (the
   * page has reported it); a rejection is written to the console and also leaves the dialog
   * open with its input.
   */
  onSave: (contact: Contact) => Promise<void> | void;
  onClose: () => void;
}

export default function ContactModal({
  contact: given,
  defaultPracticeId,
  onSave,
  onClose,
}: ContactModalProps) {
  // The contact edited: the one given, or the stored one the user opened instead.
  const [contact, setContact] = useState(given);
  const duplicate = useDuplicateWarning(findContactDuplicates, contactWarning);
  const firstPracticeId = contact?.practice_id ?? defaultPracticeId ?? 0;
  const [choices, setChoices] = useState<Practice[]>([]);
  const [chosenId, setChosenId] = useState(firstPracticeId);
  const [mode, setMode] = useState<PracticeMode>("existing");
  const [newPractice, setNewPractice] = useState<Practice>(emptyPractice);
  const [fields, setFields] = useState<ContactFields>(() => contactFields(contact));
  const dirty =
    chosenId !== firstPracticeId ||
    recordChanged(contactFields(contact), fields) ||
    recordChanged(emptyPractice(), newPractice);

  useEffect(() => {
    let open = true;
    getPractices().then(
      (practices) => {
        if (open) setChoices(practices);
      },
      (error) => console.error("Failed to load practices:", error),
    );
    return () => {
      open = false;
    };
  }, []);

  const emailProblem = addressProblem(fields.email);
  const canSave =
    emailProblem === null &&
    canSaveContact({
      first_name: fields.first_name,
      last_name: fields.last_name,
      mode,
      chosenPracticeId: chosenId,
      newPracticeName: newPractice.name,
    });

  function openStored(stored: Contact) {
    duplicate.dismiss();
    setContact(stored);
    setFields(contactFields(stored));
    setChosenId(stored.practice_id);
    setMode("existing");
  }

  async function save() {
    if (!canSave) return;
    // A contact of a practice still to be made is checked by its address alone.
    const checked = contactRecord(contact, mode === "existing" ? chosenId : 0, fields);
    if (!(await duplicate.mayGoOn(checked))) return;
    try {
      let practiceId = chosenId;
      if (mode === "new") {
        practiceId = await upsertPractice(newPractice);
        // From here on the contact belongs to the created practice: a retry after a failed
        // contact save must not create the practice a second time.
        setChoices((current) => withPractice(current, { ...newPractice, id: practiceId }));
        setChosenId(practiceId);
        setMode("existing");
      }
      await onSave(contactRecord(contact, practiceId, fields));
    } catch (error) {
      console.error("ContactModal save error:", error);
    }
  }

  const contactText = bindText(fields, setFields);
  const practiceText = bindText(newPractice, setNewPractice);

  return (
    <Modal
      title={contact?.id != null ? "Edit Contact" : "Add Contact"}
      width={600}
      level={999}
      backdropOpacity={75}
      onClose={onClose}
      dirty={dirty}
      footer={
        <DialogActions
          onCancel={onClose}
          onConfirm={save}
          disabled={!canSave}
          busyLabel="Saving…"
          pressedByEnter
        >
          Save Contact
        </DialogActions>
      }
    >
      <section className="mb-5">
        <SectionCaption>Practice</SectionCaption>
        <div className="mb-3 flex gap-2">
          <ToggleButton kind="tab" on={mode === "existing"} onClick={() => setMode("existing")}>
            Select existing
          </ToggleButton>
          <ToggleButton kind="tab" on={mode === "new"} onClick={() => setMode("new")}>
            <Plus size={11} />
            New practice
          </ToggleButton>
        </div>
        {mode === "existing" ? (
          <SelectField
            label="Practice"
            required
            value={chosenId}
            onChange={(event) => setChosenId(Number(event.target.value))}
          >
            <option value={0}>— select a practice —</option>
            {choices.map((practice) => (
              <option key={practice.id} value={practice.id ?? 0}>
                {practiceChoiceLabel(practice)}
              </option>
            ))}
          </SelectField>
        ) : (
          <div className="flex flex-col gap-3">
            <div className="grid grid-cols-2 gap-3">
              <TextField
                label="Practice Name"
                required
                placeholder="e.g. BCHP - Briarcliff Pediatric"
                {...practiceText("name")}
              />
              <CategoryField
                placeholder="e.g. Pediatrician"
                {...practiceText("category")}
                onUse={(category) => setNewPractice((now) => ({ ...now, category }))}
              />
              <TextField label="Type" placeholder="e.g. Pediatric" {...practiceText("type_")} />
              <TextField label="Phone" placeholder="(914) 000-0000" {...practiceText("phone")} />
            </div>
            <TextField label="Street" {...practiceText("street")} />
            <div className="grid grid-cols-3 gap-3">
              <TextField label="City" {...practiceText("city")} />
              <TextField label="State" placeholder="NY" maxLength={2} {...practiceText("state")} />
              <TextField label="Zip" {...practiceText("zip")} />
            </div>
            <NotesField {...practiceText("notes")} />
          </div>
        )}
      </section>

      <section>
        <SectionCaption>Contact</SectionCaption>
        <div className="flex flex-col gap-3">
          <div className="grid grid-cols-[120px_1fr_1fr] gap-3">
            <SelectField label="Salutation" {...contactText("salutation")}>
              {salutationOptions.map((option) => (
                <option key={option} value={option}>
                  {option === "" ? "—" : option}
                </option>
              ))}
            </SelectField>
            <TextField
              label="First Name"
              required
              placeholder="Jane"
              autoFocus
              {...contactText("first_name")}
            />
            <TextField
              label="Last Name"
              required
              placeholder="Smith"
              {...contactText("last_name")}
            />
          </div>
          <div className="grid grid-cols-2 gap-3">
            <TextField label="Title" placeholder="MD, NP, OM, RN…" {...contactText("title")} />
            <TextField
              label="Email"
              type="email"
              placeholder="jane.smith@briarcliffpeds.com"
              problem={emailProblem}
              {...contactText("email")}
            />
            <TextField label="Phone" placeholder="(914) 000-0000" {...contactText("phone")} />
          </div>
          <NotesField {...contactText("notes")} />
        </div>
      </section>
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

function SectionCaption({ children }: { children: ReactNode }) {
  return <div className="mb-3 text-caption tracking-[1px] text-accent uppercase">{children}</div>;
}
