import { useState } from "react";
import { ChevronDown, Mail } from "lucide-react";
import { openUrl, type Contact, type Template } from "../api";
import Modal from "../theme/Modal";
import { buildMailto } from "./buildMailto";
import { DialogActions } from "./dialogParts";
import { fullName } from "./fullName";
import { mergeTemplate, type MergeContact } from "./mergeTemplate";
import { pickTemplate } from "./pickTemplate";

export interface ComposeModalProps {
  contact: Contact;
  /** The templates as the page loaded them, in their order. */
  templates: Template[];
  /** The practice's phone for {{practice_phone}}; the contact record carries none. */
  practicePhone: string;
  onClose: () => void;
  /** Called once the mail client has accepted the message; the dialog has closed by then and
   *  does not wait for the marking. */
  onMarkSent: (contactId: number) => Promise<void> | void;
}

/** The tags the composer lists for reference, in the order shown. */
const shownTags = [
  "name",
  "first_name",
  "last_name",
  "title",
  "practice_name",
  "practice_city",
  "practice_phone",
  "category",
];

const SUBJECT_PREVIEW = 45;

function selectorLabel(template: Template | undefined) {
  if (!template) return "— no template selected —";
  const subject =
    template.subject.length > SUBJECT_PREVIEW
      ? `${template.subject.slice(0, SUBJECT_PREVIEW)}…`
      : template.subject;
  return `[${template.category}] ${template.title} — ${subject}`;
}

export default function ComposeModal({
  contact,
  templates,
  practicePhone,
  onClose,
  onMarkSent,
}: ComposeModalProps) {
  const mergeSource: MergeContact = { ...contact, practice_phone: practicePhone };
  const best = pickTemplate(templates, contact);
  const merged = (template: Template | undefined) => ({
    subject: template ? mergeTemplate(template.subject, mergeSource) : "",
    body: template ? mergeTemplate(template.body, mergeSource) : "",
  });

  const [selectedId, setSelectedId] = useState(best?.id ?? null);
  const [message, setMessage] = useState(() => merged(best));
  const [listOpen, setListOpen] = useState(false);

  const selected = templates.find((t) => selectedId != null && t.id === selectedId);
  const hasEmail = contact.email.trim() !== "";

  function choose(template: Template | undefined) {
    setListOpen(false);
    const id = template?.id ?? null;
    if (id === selectedId) return;
    setSelectedId(id);
    // A change of template replaces whatever the user wrote; no template falls back to the best.
    setMessage(merged(template ?? best));
  }

  async function send() {
    if (!hasEmail) return;
    const url = buildMailto(contact, message.subject, message.body);
    try {
      await openUrl(url);
    } catch (error) {
      // The user may try again or cancel; nothing is marked.
      console.error("Failed to open the mail client:", error);
      return;
    }
    if (contact.id != null) void onMarkSent(contact.id);
    onClose();
  }

  return (
    <Modal
      title={
        <>
          Compose Email
          <span className="mt-0.5 block font-sans text-label font-normal text-muted">
            {fullName(contact)}
            <span className="mx-1.5 text-border">·</span>
            {contact.practice_name ?? ""}
          </span>
        </>
      }
      width={640}
      level={50}
      backdropOpacity={70}
      onClose={onClose}
      footer={
        <DialogActions
          onCancel={onClose}
          onConfirm={send}
          disabled={!hasEmail}
          icon={<Mail size={13} />}
        >
          Open in Outlook
        </DialogActions>
      }
    >
      <div className="flex flex-col gap-4">
        {!hasEmail && (
          <div
            role="alert"
            className="rounded-card border border-danger/30 bg-danger/10 px-3 py-2 font-mono text-xs text-danger"
          >
            ⚠ No email address on file — edit this contact to add one.
          </div>
        )}

        <div className="flex flex-col gap-1.5">
          <span className="text-label text-muted">Template</span>
          <div className="relative">
            <button
              type="button"
              aria-haspopup="listbox"
              aria-expanded={listOpen}
              className="flex w-full items-center justify-between gap-2 rounded-field border border-border bg-bg px-3 py-2 text-left font-mono text-xs text-text transition-colors hover:border-accent"
              onClick={() => setListOpen((open) => !open)}
            >
              <span className="truncate">{selectorLabel(selected)}</span>
              <ChevronDown size={14} className="shrink-0 text-muted" />
            </button>
            {listOpen && (
              <div
                role="listbox"
                aria-label="Templates"
                className="absolute inset-x-0 top-full z-10 mt-1 flex max-h-64 flex-col overflow-y-auto rounded-card border border-border bg-surface2 py-1 shadow-dialog"
              >
                {templates.map((template) => {
                  const isSelected = template.id === selectedId;
                  return (
                    <button
                      key={template.id}
                      type="button"
                      role="option"
                      aria-selected={isSelected}
                      className="flex items-center gap-2 px-3 py-1.5 text-left font-mono text-xs hover:bg-border"
                      onClick={() => choose(template)}
                    >
                      <span className="shrink-0 rounded-full border border-accent2/20 bg-accent2/10 px-1.5 text-caption text-accent2">
                        {template.category}
                      </span>
                      <span className="shrink-0 rounded-full border border-accent/20 bg-accent/10 px-1.5 text-caption text-accent">
                        {template.title}
                      </span>
                      <span className={`truncate ${isSelected ? "text-accent" : "text-muted"}`}>
                        {template.subject}
                      </span>
                    </button>
                  );
                })}
                <button
                  type="button"
                  role="option"
                  aria-selected={selectedId == null}
                  className="mt-1 border-t border-border px-3 pt-2 pb-1.5 text-left font-mono text-xs text-muted hover:bg-border"
                  onClick={() => choose(undefined)}
                >
                  — clear template —
                </button>
              </div>
            )}
          </div>
        </div>

        <div className="rounded-card border border-border bg-bg">
          <div className="flex items-center gap-2 border-b border-border px-3 py-2 font-mono text-xs">
            <span className="w-12 shrink-0 text-caption tracking-widest text-muted uppercase">
              To
            </span>
            <span className="text-text">{fullName(contact)}</span>
            {contact.email !== "" && (
              <span className="ml-1 text-muted">&lt;{contact.email}&gt;</span>
            )}
          </div>
          <div className="flex items-center gap-2 border-b border-border px-3 py-2 font-mono text-xs">
            <span className="w-12 shrink-0 text-caption tracking-widest text-muted uppercase">
              Subject
            </span>
            <input
              aria-label="Subject"
              autoFocus
              className="w-full bg-transparent text-text placeholder:text-muted"
              placeholder="Subject…"
              value={message.subject}
              onChange={(event) => setMessage((m) => ({ ...m, subject: event.target.value }))}
            />
          </div>
          <textarea
            aria-label="Body"
            rows={12}
            className="block w-full resize-none bg-transparent px-3 py-2 font-mono text-xs leading-relaxed text-text placeholder:text-muted"
            placeholder="Email body…"
            value={message.body}
            onChange={(event) => setMessage((m) => ({ ...m, body: event.target.value }))}
          />
        </div>

        <div className="rounded-card border border-border bg-surface2/50 px-3 py-2">
          <div className="mb-2 text-caption tracking-widest text-muted uppercase">
            Available merge tags
          </div>
          <div className="flex flex-wrap gap-1.5">
            {shownTags.map((tag) => (
              <span
                key={tag}
                className="rounded-control border border-accent/20 bg-accent/10 px-1.5 py-0.5 font-mono text-caption text-accent"
              >
                {`{{${tag}}}`}
              </span>
            ))}
          </div>
        </div>
      </div>
    </Modal>
  );
}
