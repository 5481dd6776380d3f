import { memo } from "react";
import {
  Building2,
  ChevronDown,
  ChevronRight,
  CircleCheck,
  Pencil,
  Plus,
  Trash2,
} from "lucide-react";
import type { Contact, Practice, PracticeWithContacts } from "../../api";
import Chip from "../../components/Chip";
import IconButton from "../../components/IconButton";
import { useSubmitOnce } from "../../lib/useSubmitOnce";
import { ContactActions, EmailCell, NameCell, StatusCell, TitleCell } from "./ContactCells";
import { placeLine } from "../../lib/placeLine";
import { practiceFigures } from "../model/contactLists";
import { usePageActions } from "../pageActions";
import { SelectBox } from "./SelectBox";
import { fullName } from "../../lib/fullName";
import { Highlight } from "./SearchHighlight";
import { counted, numberText } from "../../lib/counted";

// Every card is as wide as the list, so one template lines the columns up from card to card.
// The texts give way; the status and the actions keep their room.
const COLUMNS = "minmax(0,1.3fr) minmax(0,0.6fr) minmax(0,1.5fr) 88px var(--row-actions)";
const HEADS = ["Name", "Title", "Email", "Status"];

/** The keys of a card's rows for the list's keyboard: its header line and its contacts. */
export const practiceRowKey = (practice: Practice) => `p${practice.id ?? ""}`;
export const contactRowKey = (contact: Contact) => `c${contact.id ?? ""}`;

export interface PracticeCardProps {
  entry: PracticeWithContacts;
  /** The contacts a filter lets through, when not all; the figures count every contact. */
  shownContacts?: readonly Contact[];
  expanded: boolean;
  onToggle: (practiceId: number) => void;
  /** The first rows only, when the rest lie out of view; every row unless told. */
  rowsShown?: number;
  /** The key of the card's row (its header, `p<id>`, or a contact's, `c<id>`) that takes the
   *  list's one Tab stop; null when another card's does. */
  tabStopKey?: string | null;
}

/** One practice of the grouped view: its header line and, when expanded, its contacts. */
export default memo(function PracticeCard({
  entry,
  shownContacts,
  expanded,
  onToggle,
  rowsShown,
  tabStopKey = null,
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
  const listed = shownContacts ?? contacts;
  const drawnContacts = rowsShown === undefined ? listed : listed.slice(0, rowsShown);

  return (
    <section
      aria-label={practice.name}
      className="overflow-hidden rounded-card border border-border bg-surface"
    >
      <div
        role="group"
        aria-label={`${name}, ${counted(contacts.length, "contact")}`}
        data-row-key={practiceRowKey(practice)}
        tabIndex={tabStopKey === practiceRowKey(practice) ? 0 : -1}
        className="flex items-center justify-between gap-3 bg-surface2 px-4 py-3 focus-visible:-outline-offset-2"
      >
        <div className="flex min-w-0 items-start gap-2">
          <span className="mt-0.5 flex">
            <SelectBox kind="practice" id={practice.id ?? 0} name={name} />
          </span>
          <button
            type="button"
            aria-expanded={expanded}
            aria-label={`${expanded ? "Collapse" : "Expand"} ${name}`}
            onClick={() => onToggle(practice.id ?? 0)}
            // Enter on the header line opens or closes the practice.
            tabIndex={-1}
            data-row-key-press="Enter"
            className="mt-0.5 rounded-control text-muted transition-colors hover:text-text"
          >
            {expanded ? <ChevronDown size={14} /> : <ChevronRight size={14} />}
          </button>
          <Building2 size={14} className="mt-0.5 shrink-0 text-muted" />
          <div className="min-w-0">
            <div className="flex flex-wrap items-center gap-2">
              <span dir="auto" className="min-w-0 text-sm font-semibold break-words">
                <Highlight text={practice.name} />
              </span>
              {practice.category !== "" && <Chip tone="accent2">{practice.category}</Chip>}
            </div>
            <div className="text-label text-muted">
              {details.map((part, index) => (
                <span key={index}>
                  <bdi>
                    <Highlight text={part} />
                  </bdi>
                  {" · "}
                </span>
              ))}
              {counted(contacts.length, "contact")}
              {figures.withEmail > 0 && (
                <>
                  {" · "}
                  <span className={emailedTone}>
                    {numberText(figures.sent)}/{numberText(figures.withEmail)} emailed
                  </span>
                </>
              )}
            </div>
          </div>
        </div>
        <div className="flex shrink-0 gap-0.5">
          {figures.withEmail > 0 && (
            <IconButton
              title={figures.allSent ? "Mark all unsent" : "Mark all sent"}
              label={`${figures.allSent ? "Mark all unsent" : "Mark all sent"} in ${name}`}
              tabIndex={-1}
              onClick={() => void markAll.run()}
            >
              <CircleCheck size={13} className={figures.allSent ? "text-sent" : undefined} />
            </IconButton>
          )}
          <IconButton
            title="Add contact"
            label={`Add contact to ${name}`}
            tabIndex={-1}
            onClick={() => actions.addContact(practice.id ?? undefined)}
          >
            <Plus size={13} />
          </IconButton>
          <IconButton
            title="Edit practice"
            label={`Edit practice ${name}`}
            tabIndex={-1}
            onClick={() => actions.editPractice(practice)}
          >
            <Pencil size={13} />
          </IconButton>
          <IconButton
            title="Delete practice"
            label={`Delete practice ${name}`}
            tabIndex={-1}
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
          <table role="grid" aria-label={`Contacts of ${name}`} className="grid font-mono text-xs">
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
                  data-contact-id={contact.id ?? undefined}
                  data-row-key={contactRowKey(contact)}
                  tabIndex={tabStopKey === contactRowKey(contact) ? 0 : -1}
                  className="grid items-center border-b border-border transition-colors last:border-0 hover:bg-surface2/50 focus-visible:-outline-offset-2"
                  style={{ gridTemplateColumns: COLUMNS }}
                >
                  <td role="gridcell" className="flex min-w-0 items-center gap-2.5 px-3 py-2.5">
                    <SelectBox
                      kind="contact"
                      id={contact.id ?? 0}
                      name={fullName(contact) || "contact"}
                    />
                    <div className="min-w-0">
                      <NameCell contact={contact} />
                    </div>
                  </td>
                  <td role="gridcell" className="min-w-0 px-3 py-2.5">
                    <TitleCell title={contact.title} />
                  </td>
                  <td role="gridcell" className="min-w-0 px-3 py-2.5">
                    <EmailCell email={contact.email} />
                  </td>
                  <td role="gridcell" className="px-3 py-2.5">
                    <StatusCell emailed={contact.emailed} lastEmailedAt={contact.last_emailed_at} />
                  </td>
                  <td role="gridcell" className="py-1.5 pr-3 pl-1">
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
