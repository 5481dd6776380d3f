import { useState } from "react";
import { Check, ChevronDown, ChevronRight } from "lucide-react";
import type { MailQueue } from "../../api";
import Button from "../../components/Button";
import Modal from "../../components/Modal";
import { queueCounts, summaryLine } from "./queueLetter";

interface Listed {
  contactId: number;
  name: string;
  /** Why a contact that cannot be opened is listed. */
  gone?: boolean;
}

export interface QueueSummaryProps {
  queue: MailQueue;
  /** Opens a contact of the run; the summary is closed first and stays to be shown again. */
  onOpenContact: (contactId: number) => void;
  /** Closes the summary and ends the run. */
  onDone: () => Promise<void>;
  /** Closes the summary, keeping the run to show it again. */
  onClose: () => void;
}

/** A finished run: how many were sent, skipped and left out, each line opening its contacts. */
export default function QueueSummary({ queue, onOpenContact, onDone, onClose }: QueueSummaryProps) {
  const counts = queueCounts(queue);
  const letters = (...states: string[]): Listed[] =>
    queue.letters
      .filter(({ state }) => states.includes(state))
      .map(({ contact_id, name, state }) => ({
        contactId: contact_id,
        name,
        gone: state === "deleted",
      }));
  const leftOut = (reason: string): Listed[] =>
    queue.left_out
      .filter((contact) => contact.reason === reason)
      .map(({ contact_id, name }) => ({ contactId: contact_id, name }));
  const lines = [
    { label: `${counts.sent} sent`, contacts: letters("sent") },
    { label: `${counts.skipped} skipped`, contacts: letters("skipped", "deleted") },
    { label: `${counts.noAddress} without address`, contacts: leftOut("no_address") },
    { label: `${counts.recent} e-mailed recently, left out`, contacts: leftOut("recent") },
  ].filter(({ contacts }, index) => index < 3 || contacts.length > 0);

  return (
    <Modal
      title="E-mailing finished"
      subtitle={summaryLine(counts)}
      width={520}
      level={50}
      backdropOpacity={70}
      onClose={onClose}
      footer={
        <Button variant="primary" icon={<Check size={13} />} onClick={() => void onDone()}>
          Done
        </Button>
      }
    >
      <ul className="flex flex-col gap-2 font-mono text-xs">
        {lines.map((line) => (
          <SummaryLine key={line.label} {...line} onOpenContact={onOpenContact} />
        ))}
      </ul>
    </Modal>
  );
}

function SummaryLine({
  label,
  contacts,
  onOpenContact,
}: {
  label: string;
  contacts: Listed[];
  onOpenContact: (contactId: number) => void;
}) {
  const [open, setOpen] = useState(false);
  const Chevron = open ? ChevronDown : ChevronRight;
  return (
    <li>
      <button
        type="button"
        aria-expanded={open}
        disabled={contacts.length === 0}
        className="flex items-center gap-1.5 text-text hover:text-accent disabled:text-muted disabled:hover:text-muted"
        onClick={() => setOpen((now) => !now)}
      >
        <Chevron size={13} aria-hidden />
        {label}
      </button>
      {open && (
        <ul className="mt-1 ml-5 flex flex-col gap-0.5">
          {contacts.map(({ contactId, name, gone }) => (
            <li key={contactId}>
              {gone ? (
                <span className="text-muted">
                  <bdi>{name || "(no name)"}</bdi> (deleted)
                </span>
              ) : (
                <button
                  type="button"
                  className="text-accent hover:underline"
                  onClick={() => onOpenContact(contactId)}
                >
                  <bdi>{name || "(no name)"}</bdi>
                </button>
              )}
            </li>
          ))}
        </ul>
      )}
    </li>
  );
}
