import { useState } from "react";
import { Mail } from "lucide-react";
import type { Contact, Template } from "../../api";
import DialogActions from "../../components/DialogActions";
import { SelectField } from "../../components/Field";
import Modal from "../../components/Modal";
import { counted, numberText } from "../../lib/counted";
import { leftOutCounts } from "./queueLetter";

export interface StartQueueDialogProps {
  /** The contacts asked for, in the order their letters are written. */
  contacts: Contact[];
  templates: Template[];
  followUpDays: number;
  onClose: () => void;
  onStart: (choice: { templateId: number | null; includeRecent: boolean }) => Promise<void>;
}

const BEST_MATCH = "best";

/** Before a run: who gets a letter, who is left out and why, and which template it uses. */
export default function StartQueueDialog({
  contacts,
  templates,
  followUpDays,
  onClose,
  onStart,
}: StartQueueDialogProps) {
  const [includeRecent, setIncludeRecent] = useState(false);
  const [template, setTemplate] = useState(BEST_MATCH);
  const counts = leftOutCounts(contacts, followUpDays, includeRecent);
  const recentAtAll = leftOutCounts(contacts, followUpDays, false).recent;
  const templateId = template === BEST_MATCH ? null : Number(template);

  return (
    <Modal
      title={`E-mail ${counted(contacts.length, "contact")}`}
      subtitle="One letter each, written and sent one by one; stop at any point and continue later."
      width={520}
      level={50}
      backdropOpacity={70}
      onClose={onClose}
      footer={
        <DialogActions
          onCancel={onClose}
          onConfirm={() => onStart({ templateId, includeRecent })}
          disabled={counts.letters === 0}
          icon={<Mail size={13} />}
        >
          Start ({counted(counts.letters, "letter")})
        </DialogActions>
      }
    >
      <div className="flex flex-col gap-4 font-mono text-xs">
        <p className="text-text" aria-live="polite">
          {numberText(counts.letters)} of {numberText(contacts.length)} get a letter.
        </p>
        <ul className="flex flex-col gap-1 text-muted">
          <li>Left out: {counts.noAddress} without address</li>
          <li>
            {includeRecent
              ? `${recentAtAll} e-mailed within the last ${followUpDays} days get one again`
              : `Left out: ${counts.recent} e-mailed within the last ${followUpDays} days`}
          </li>
        </ul>
        <label className="flex items-center gap-2 text-text">
          <input
            type="checkbox"
            checked={includeRecent}
            onChange={(event) => setIncludeRecent(event.target.checked)}
          />
          include recently e-mailed
        </label>
        <SelectField
          label="Template"
          value={template}
          onChange={(event) => setTemplate(event.target.value)}
        >
          <option value={BEST_MATCH}>Best match for each contact</option>
          {templates.map((t) => (
            <option key={t.id} value={String(t.id)}>
              One for all: [{t.category}] {t.title} — {t.subject}
            </option>
          ))}
        </SelectField>
      </div>
    </Modal>
  );
}
