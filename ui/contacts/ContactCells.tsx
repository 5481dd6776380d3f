// Cell contents shared by the grouped tables and the flat table.
import { memo } from "react";
import { Circle, CircleCheck, Mail, Pencil, Trash2 } from "lucide-react";
import type { Contact } from "../api";
import Chip from "../components/Chip";
import IconButton from "../components/IconButton";
import { localDateTime, timeAgo } from "../lib/emailedTimes";
import { fullName } from "../lib/fullName";
import { useSubmitOnce } from "../lib/useSubmitOnce";
import { hasEmail } from "./contactLists";
import { usePageActions } from "./pageActions";

/** The contact's name opens its panel. */
export function NameCell({ contact }: { contact: Contact }) {
  const actions = usePageActions();
  const name = fullName(contact);
  return (
    <>
      <div>
        <button
          type="button"
          onClick={() => actions.openPanel(contact)}
          aria-haspopup="dialog"
          title="Open details and history"
          className="max-w-full truncate rounded-control text-left hover:text-accent hover:underline"
        >
          {name === "" ? <span className="text-muted italic">no name</span> : name}
        </button>
      </div>
      {contact.phone !== "" && <div className="text-label text-muted">{contact.phone}</div>}
    </>
  );
}

export function TitleCell({ title }: { title: string }) {
  return title === "" ? <span className="text-muted">—</span> : <Chip tone="accent">{title}</Chip>;
}

export function EmailCell({ email, cut = false }: { email: string; cut?: boolean }) {
  if (email === "") return <span className="text-muted italic">no email</span>;
  return (
    <span className={`font-mono ${cut ? "block max-w-[180px] truncate" : ""}`} title={email}>
      {email}
    </span>
  );
}

/** "Sent", with how long ago when `lastEmailedAt` is given ("Sent · 3 d ago"; the exact
 *  local time on hover), or "Pending". */
export function StatusCell({
  emailed,
  lastEmailedAt,
}: {
  emailed: boolean;
  lastEmailedAt?: string | null;
}) {
  return emailed ? (
    <span
      className="inline-flex items-center gap-1 whitespace-nowrap text-sent"
      title={lastEmailedAt ? localDateTime(lastEmailedAt) : undefined}
    >
      <CircleCheck size={12} />
      {lastEmailedAt ? `Sent · ${timeAgo(lastEmailedAt)}` : "Sent"}
    </span>
  ) : (
    <span className="inline-flex items-center gap-1 text-muted">
      <Circle size={12} />
      Pending
    </span>
  );
}

/** How long ago the contact was last e-mailed, the exact local time on hover; "—" if never. */
export function LastEmailedCell({ at }: { at?: string | null }) {
  if (!at) return <span className="text-muted">—</span>;
  return <span title={localDateTime(at)}>{timeAgo(at)}</span>;
}

/** Compose, mark sent/unsent, edit and delete, for one contact. */
export const ContactActions = memo(function ContactActions({ contact }: { contact: Contact }) {
  const actions = usePageActions();
  const toggleSent = useSubmitOnce(() => actions.toggleSent(contact));
  const remove = useSubmitOnce(() => actions.deleteContact(contact));
  return (
    <div className="flex justify-end gap-0.5">
      <IconButton
        title="Compose"
        disabled={!hasEmail(contact)}
        onClick={() => actions.compose(contact)}
      >
        <Mail size={13} />
      </IconButton>
      <IconButton
        title={contact.emailed ? "Mark unsent" : "Mark sent"}
        onClick={() => void toggleSent.run()}
      >
        {contact.emailed ? <CircleCheck size={13} className="text-sent" /> : <Circle size={13} />}
      </IconButton>
      <IconButton title="Edit" onClick={() => actions.editContact(contact)}>
        <Pencil size={13} />
      </IconButton>
      <IconButton title="Delete" variant="danger" onClick={() => void remove.run()}>
        <Trash2 size={13} />
      </IconButton>
    </div>
  );
});
