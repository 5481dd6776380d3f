import { memo } from "react";
import {
  Building2,
  ChevronDown,
  ChevronRight,
  CircleCheck,
  Footprints,
  Pencil,
  Phone,
  Plus,
  Trash2,
} from "lucide-react";
import type { PracticeWithContacts } from "../../api";
import Chip from "../../components/Chip";
import IconButton from "../../components/IconButton";
import { useSubmitOnce } from "../../lib/useSubmitOnce";
import { ContactActions, EmailCell, NameCell, StatusCell, TitleCell } from "./ContactCells";
import { placeLine } from "../../lib/placeLine";
import { practiceFigures } from "../model/contactLists";
import { usePageActions } from "../pageActions";
import { counted } from "../../lib/counted";
import { visitLine } from "../../lib/fieldDates";
import { useCallPlansOf } from "../useCallPlans";

// Every card is as wide as the list, so one template lines the columns up from card to card.
// The texts give way; the status and the actions keep their room.
const COLUMNS = "minmax(0,1.3fr) minmax(0,0.6fr) minmax(0,1.5fr) 88px var(--row-actions)";
const HEADS = ["Name", "Title", "Email", "Status"];

export interface PracticeCardProps {
  entry: PracticeWithContacts;
  expanded: boolean;
  onToggle: (practiceId: number) => void;
  /** The first rows only, when the rest lie out of view; every row unless told. */
  rowsShown?: number;
}

/** One practice of the grouped view: its header line and, when expanded, its contacts. */
export default memo(function PracticeCard({
  entry,
  expanded,
  onToggle,
  rowsShown,
}: PracticeCardProps) {
  const { practice, contacts } = entry;
  const actions = usePageActions();
  const figures = practiceFigures(contacts);
  const markAll = useSubmitOnce(() => actions.markAll(practice, !figures.allSent));
  const remove = useSubmitOnce(() => actions.deletePractice(practice));
  const emailedTone = figures.allSent ? "text-sent" : figures.someSent ? "text-accent" : "";
  const details = [placeLine(practice.city, practice.state), practice.phone].filter(
    (part) => part !== "",
  );
  const name = practice.name || "a practice without a name";
  const drawnContacts = rowsShown === undefined ? contacts : contacts.slice(0, rowsShown);
  const visits = visitLine(useCallPlansOf().get(practice.id ?? 0));

  return (
    <section
      aria-label={practice.name}
      className="overflow-hidden rounded-card border border-border bg-surface"
      onKeyDown={(event) => {
        // V and C on the focused practice (its header's buttons, its rows) log a visit or a
        // call there; never while typing, never with a modifier.
        const key = event.key.toLowerCase();
        if (event.ctrlKey || event.metaKey || event.altKey || (key !== "v" && key !== "c")) return;
        if ((event.target as HTMLElement).closest("input, textarea, select")) return;
        event.preventDefault();
        actions.logActivity(practice, key === "v" ? "visit" : "call");
      }}
    >
      <div className="flex items-center justify-between gap-3 bg-surface2 px-4 py-3">
        <div className="flex min-w-0 items-start gap-2">
          <button
            type="button"
            aria-expanded={expanded}
            aria-label={`${expanded ? "Collapse" : "Expand"} ${name}`}
            onClick={() => onToggle(practice.id ?? 0)}
            className="mt-0.5 rounded-control text-muted transition-colors hover:text-text"
          >
            {expanded ? <ChevronDown size={14} /> : <ChevronRight size={14} />}
          </button>
          <Building2 size={14} className="mt-0.5 shrink-0 text-muted" />
          <div className="min-w-0">
            <div className="flex flex-wrap items-center gap-2">
              <button
                type="button"
                dir="auto"
                title="Open the practice's panel"
                className="min-w-0 text-left text-sm font-semibold break-words hover:text-accent"
                onClick={() => actions.openPracticePanel(practice)}
              >
                {practice.name}
              </button>
              {practice.category !== "" && <Chip tone="accent2">{practice.category}</Chip>}
            </div>
            <div className="text-label text-muted">
              {details.map((part, index) => (
                <span key={index}>
                  <bdi>{part}</bdi>
                  {" · "}
                </span>
              ))}
              {counted(contacts.length, "contact")}
              {figures.withEmail > 0 && (
                <>
                  {" · "}
                  <span className={emailedTone}>
                    {figures.sent}/{figures.withEmail} emailed
                  </span>
                </>
              )}
              {visits !== "" && ` · ${visits}`}
            </div>
          </div>
        </div>
        <div className="flex shrink-0 gap-0.5">
          {figures.withEmail > 0 && (
            <IconButton
              title={figures.allSent ? "Mark all unsent" : "Mark all sent"}
              label={`${figures.allSent ? "Mark all unsent" : "Mark all sent"} in ${name}`}
              onClick={() => void markAll.run()}
            >
              <CircleCheck size={13} className={figures.allSent ? "text-sent" : undefined} />
            </IconButton>
          )}
          <IconButton
            title="Log visit (V)"
            label={`Log visit at ${name}`}
            onClick={() => actions.logActivity(practice, "visit")}
          >
            <Footprints size={13} />
          </IconButton>
          <IconButton
            title="Log call (C)"
            label={`Log call at ${name}`}
            onClick={() => actions.logActivity(practice, "call")}
          >
            <Phone size={13} />
          </IconButton>
          <IconButton
            title="Add contact"
            label={`Add contact to ${name}`}
            onClick={() => actions.addContact(practice.id ?? undefined)}
          >
            <Plus size={13} />
          </IconButton>
          <IconButton
            title="Edit practice"
            label={`Edit practice ${name}`}
            onClick={() => actions.editPractice(practice)}
          >
            <Pencil size={13} />
          </IconButton>
          <IconButton
            title="Delete practice"
            label={`Delete practice ${name}`}
            variant="danger"
            onClick={() => void remove.run()}
          >
            <Trash2 size={13} />
          </IconButton>
        </div>
      </div>
      {expanded &&
        (contacts.length === 0 ? (
          <p className="px-4 py-3 text-xs text-muted italic">No contacts — click + to add one</p>
        ) : (
          <table role="table" className="grid font-mono text-xs">
            <thead role="rowgroup" className="grid">
              <tr
                role="row"
                className="grid border-b border-border text-left text-caption tracking-widest text-muted uppercase"
                style={{ gridTemplateColumns: COLUMNS }}
              >
                {HEADS.map((head) => (
                  <th role="columnheader" key={head} className="px-3 py-2 font-medium">
                    {head}
                  </th>
                ))}
                <th role="columnheader" className="sr-only">
                  Actions
                </th>
              </tr>
            </thead>
            <tbody role="rowgroup" className="grid">
              {drawnContacts.map((contact) => (
                <tr
                  role="row"
                  key={contact.id}
                  className="grid items-center border-b border-border transition-colors last:border-0 hover:bg-surface2/50"
                  style={{ gridTemplateColumns: COLUMNS }}
                >
                  <td role="cell" className="min-w-0 px-3 py-2.5">
                    <NameCell contact={contact} />
                  </td>
                  <td role="cell" className="min-w-0 px-3 py-2.5">
                    <TitleCell title={contact.title} />
                  </td>
                  <td role="cell" className="min-w-0 px-3 py-2.5">
                    <EmailCell email={contact.email} />
                  </td>
                  <td role="cell" className="px-3 py-2.5">
                    <StatusCell emailed={contact.emailed} lastEmailedAt={contact.last_emailed_at} />
                  </td>
                  <td role="cell" className="py-1.5 pr-3 pl-1">
                    <ContactActions contact={contact} />
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        ))}
    </section>
  );
});
