// Cell contents shared by the grouped tables and the flat table. Columns give way before the
// status and the actions do: a text too long for its column ends in an ellipsis and shows
// whole on hover (and whole to assistive technology, which reads the text, not the box).
// Each of the user's texts keeps its own writing direction.
import { memo } from "react";
import { Circle, CircleCheck, Mail, Pencil, Trash2 } from "lucide-react";
import type { Contact } from "../../api";
import Chip from "../../components/Chip";
import IconButton from "../../components/IconButton";
import { localDateTime, timeAgo } from "../../lib/emailedTimes";
import { fullName } from "../../lib/fullName";
import { useSubmitOnce } from "../../lib/useSubmitOnce";
import { hasEmail } from "../../lib/emailAddress";
import { placeLine } from "../../lib/placeLine";
import { usePageActions } from "../pageActions";
import { Highlight } from "./SearchHighlight";

/** One line of a cell, cut to the column's width. */
function CutLine({ text, quiet = false }: { text: string; quiet?: boolean }) {
  return (
    <div dir="auto" title={text} className={`truncate ${quiet ? "text-label text-muted" : ""}`}>
      <Highlight text={text} />
    </div>
  );
}

/** The contact's name opens its panel. */
export function NameCell({ contact }: { contact: Contact }) {
  const actions = usePageActions();
  const name = fullName(contact);
  return (
    <>
      <div className="truncate">
        <button
          type="button"
          dir="auto"
          onClick={() => actions.openPanel(contact)}
          aria-haspopup="dialog"
          // Enter on the row opens the panel; the arrow keys reach the button itself.
          tabIndex={-1}
          data-row-key-press="Enter"
          // The whole name, as every cut text shows it on hover.
          title={name === "" ? "Open details and history" : name}
          className="max-w-full truncate rounded-control text-left hover:text-accent hover:underline"
        >
          {name === "" ? (
            <span className="text-muted italic">no name</span>
          ) : (
            <Highlight text={name} />
          )}
        </button>
      </div>
      {contact.phone !== "" && <CutLine text={contact.phone} quiet />}
    </>
  );
}

export function PracticeCell({ contact }: { contact: Contact }) {
  return (
    <>
      <CutLine text={contact.practice_name ?? ""} />
      <CutLine text={placeLine(contact.practice_city, contact.practice_state)} quiet />
    </>
  );
}

export function TitleCell({ title }: { title: string }) {
  return title === "" ? (
    <span className="text-muted">—</span>
  ) : (
    <Chip tone="accent" text={title}>
      <Highlight text={title} />
    </Chip>
  );
}

export function EmailCell({ email }: { email: string }) {
  if (email === "") {
    return (
      <span className="block truncate text-muted italic" title="no email">
        no email
      </span>
    );
  }
  return (
    <span dir="auto" className="block truncate font-mono" title={email}>
      <Highlight text={email} />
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
  // How long ago goes on a line of its own under "Sent": on one line its longest forms
  // ("yesterday", "11 mo ago") ran into the row's actions. Read out as "Sent · 3 d ago".
  return emailed ? (
    <span
      className="inline-flex flex-col whitespace-nowrap text-sent"
      title={lastEmailedAt ? localDateTime(lastEmailedAt) : undefined}
    >
      <span className="inline-flex items-center gap-1">
        <CircleCheck size={12} />
        Sent
      </span>
      {lastEmailedAt && (
        <span className="pl-4 text-caption">
          <span className="sr-only"> · </span>
          {timeAgo(lastEmailedAt)}
        </span>
      )}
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

/** Who a row's buttons act on, for a screen reader that hears a button without its row. */
const whose = (contact: Contact) =>
  fullName(contact) || contact.email || "a contact without a name";

/** Compose, mark sent/unsent, edit and delete, for one contact. Their column is
 *  var(--row-actions) wide in both views. They sit in a list row: the arrow keys reach
 *  them, and E and S on the row press Compose and the mark. */
export const ContactActions = memo(function ContactActions({ contact }: { contact: Contact }) {
  const actions = usePageActions();
  const toggleSent = useSubmitOnce(() => actions.toggleSent(contact));
  const remove = useSubmitOnce(() => actions.deleteContact(contact));
  const who = whose(contact);
  return (
    <div className="flex justify-end gap-0.5">
      <IconButton
        title="Compose"
        label={`Compose to ${who}`}
        tabIndex={-1}
        rowKey="e"
        disabled={!hasEmail(contact)}
        onClick={() => actions.compose(contact)}
      >
        <Mail size={13} />
      </IconButton>
      <IconButton
        title={contact.emailed ? "Mark unsent" : "Mark sent"}
        label={`${contact.emailed ? "Mark unsent" : "Mark sent"} for ${who}`}
        tabIndex={-1}
        rowKey="s"
        onClick={() => void toggleSent.run()}
      >
        {contact.emailed ? <CircleCheck size={13} className="text-sent" /> : <Circle size={13} />}
      </IconButton>
      <IconButton
        title="Edit"
        label={`Edit ${who}`}
        tabIndex={-1}
        onClick={() => actions.editContact(contact)}
      >
        <Pencil size={13} />
      </IconButton>
      <IconButton
        title="Delete"
        label={`Delete ${who}`}
        tabIndex={-1}
        variant="danger"
        onClick={() => void remove.run()}
      >
        <Trash2 size={13} />
      </IconButton>
    </div>
  );
});
