import { useEffect, useState } from "react";
import { getSenderProfile, saveSenderProfile, type SenderProfile } from "../api";
import { emptySenderProfile } from "../api/records";
import { Check } from "lucide-react";
import Button from "../components/Button";
import DialogActions from "../components/DialogActions";
import { TextAreaField, TextField } from "../components/Field";
import Modal from "../components/Modal";
import { recordChanged } from "../lib/recordChanged";
import type { ShowToast } from "../lib/toast";
import { useSubmitOnce } from "../lib/useSubmitOnce";

export const NO_DETAILS: SenderProfile = emptySenderProfile();

export interface SenderProfileModalProps {
  /** Asked on the first letter: the dialog says why, and "Not now" answers it for good. */
  firstCompose?: boolean;
  /** Closed: with the details saved, or null when the user left them as they were. */
  onDone: (saved: SenderProfile | null) => void;
  showToast?: ShowToast;
}

/** "Your details": the user's name, company, phone and signature that letters sign with. */
export default function SenderProfileModal({
  firstCompose = false,
  onDone,
  showToast,
}: SenderProfileModalProps) {
  const [stored, setStored] = useState<SenderProfile | null>(null);
  const [edited, setEdited] = useState<SenderProfile>(NO_DETAILS);
  const [problem, setProblem] = useState<string | null>(null);

  useEffect(() => {
    let shown = true;
    getSenderProfile().then(
      (profile) => {
        if (!shown) return;
        setStored(profile ?? NO_DETAILS);
        setEdited(profile ?? NO_DETAILS);
      },
      (error) => shown && setProblem(`Your details could not be read: ${error}`),
    );
    return () => {
      shown = false;
    };
  }, []);

  async function save(profile: SenderProfile) {
    try {
      await saveSenderProfile(profile);
    } catch (error) {
      setProblem(`Your details could not be saved: ${error}`);
      return;
    }
    showToast?.("Your details saved");
    onDone(profile);
  }

  // Declining the first offer is remembered, so that it is made only once; should that fail,
  // the letter still comes, and the offer with the next one.
  const notNow = useSubmitOnce(async () => {
    await saveSenderProfile(NO_DETAILS).catch(() => undefined);
    onDone(null);
  });
  const field = (key: keyof SenderProfile) => ({
    value: edited[key],
    disabled: stored === null,
    onChange: (event: { target: { value: string } }) =>
      setEdited((now) => ({ ...now, [key]: event.target.value })),
  });
  const close = firstCompose ? () => void notNow.run() : () => onDone(null);
  const saveEdited = useSubmitOnce(() => save(edited));

  // Drawn once the stored details are there, so that the first field takes the focus.
  if (stored === null && problem === null) return null;
  return (
    <Modal
      title="Your details"
      width={480}
      level={999}
      backdropOpacity={75}
      onClose={close}
      dirty={stored !== null && recordChanged(stored, edited)}
      footer={
        firstCompose ? (
          <>
            <Button variant="cancel" size="dialog" onClick={close} disabled={notNow.busy}>
              Not now
            </Button>
            <Button
              variant="primary"
              type="submit"
              size="dialog"
              icon={<Check size={13} />}
              disabled={stored === null || saveEdited.busy}
              onClick={() => void saveEdited.run()}
            >
              Save details
            </Button>
          </>
        ) : (
          <DialogActions
            onCancel={close}
            onConfirm={() => save(edited)}
            disabled={stored === null}
            pressedByEnter
          >
            Save details
          </DialogActions>
        )
      }
    >
      <div className="flex flex-col gap-3">
        <p className="text-label text-muted">
          {firstCompose && "Letters can sign with your own details. "}
          Templates fill {"{{my_name}}"}, {"{{my_company}}"}, {"{{my_phone}}"} and {"{{signature}}"}{" "}
          from them, and the default templates' [Your Name] and [Your Company].{" "}
          {firstCompose &&
            "You can change them later on the Templates page (in the desktop program also with File → Your Details…)."}
        </p>
        <div className="grid grid-cols-2 gap-3">
          <TextField label="Your name" autoFocus {...field("name")} />
          <TextField label="Company" {...field("company")} />
        </div>
        <TextField label="Phone" {...field("phone")} />
        <TextAreaField label="E-mail signature" rows={4} {...field("signature")} />
        {problem && (
          <p role="alert" className="text-caption text-danger">
            {problem}
          </p>
        )}
      </div>
    </Modal>
  );
}
