import { useId, useRef, useState } from "react";
import { Copy, Mail } from "lucide-react";
import { openUrl, type Contact, type SenderProfile, type SentEmail, type Template } from "../api";
import Button from "../components/Button";
import DialogActions from "../components/DialogActions";
import MergeTagChips from "../components/MergeTagChips";
import Modal from "../components/Modal";
import { copyText } from "../lib/copyText";
import { fullName } from "../lib/fullName";
import { COMPOSER_TAGS, type MergeContact } from "../lib/mergeTags";
import { recordChanged } from "../lib/recordChanged";
import { useSubmitOnce } from "../lib/useSubmitOnce";
import { buildMailto } from "./buildMailto";
import { mergeTemplate } from "./mergeTemplate";
import { openerAccepts, REFUSED_ADDRESS } from "./openerRule";
import { fitsContact, pickTemplate } from "./pickTemplate";
import { letterWarnings } from "./letterWarnings";
import LastEmailedLine from "./LastEmailedLine";
import TemplatePicker from "./TemplatePicker";
import { addressProblem } from "../lib/emailAddress";

export interface ComposeLetterProps extends ComposeModalProps {
  /** The user's own details that the letter signs with; they may arrive after it opened. */
  sender: SenderProfile;
  /** True while the question for those details lies over the letter. */
  covered: boolean;
}

export interface ComposeModalProps {
  contact: Contact;
  /** The templates as the page loaded them, in their order. */
  templates: Template[];
  /** The practice's phone for {{practice_phone}}; the contact record carries none. */
  practicePhone: string;
  onClose: () => void;
  /** Called once the mail client has accepted the message; the dialog has closed by then and
   *  does not wait for the marking. */
  onMarkSent: (contactId: number, email: SentEmail) => Promise<void> | void;
}

export default function ComposeLetter({
  contact,
  templates,
  practicePhone,
  sender,
  covered,
  onClose,
  onMarkSent,
}: ComposeLetterProps) {
  const reasonId = useId();
  const signed = (signer: SenderProfile): MergeContact => ({
    ...contact,
    practice_phone: practicePhone,
    sender: signer,
  });
  const mergeSource = signed(sender);
  const best = pickTemplate(templates, contact);
  const mergedFor = (template: Template | undefined, signer: SenderProfile) => ({
    subject: template ? mergeTemplate(template.subject, signed(signer)) : "",
    body: template ? mergeTemplate(template.body, signed(signer)) : "",
  });
  const merged = (template: Template | undefined) => mergedFor(template, sender);
  // The details the text was filled in with: they arrive a moment after the letter opens (and
  // again once given), and then fill in afresh a text the user has not changed.
  const [signedWith, setSignedWith] = useState(sender);

  const [selectedId, setSelectedId] = useState(best?.id ?? null);
  const [message, setMessage] = useState(() => merged(best));
  // Sending was asked for while the letter has something to warn of; it waits for "Send anyway".
  const [warned, setWarned] = useState(false);
  const selector = useRef<HTMLButtonElement>(null);
  // Why the mail program could not take the letter, and how copying it instead went.
  const [handOver, setHandOver] = useState<{ failed: string; copied: string | null } | null>(null);

  const hasEmail = contact.email.trim() !== "";
  const url = buildMailto(contact, message.subject, message.body);
  // An address that is no address, or that the opener would refuse, is explained before the
  // button is pressed, and the button takes no press.
  const invalid = hasEmail ? addressProblem(contact.email) : null;
  const refusal =
    hasEmail && !openerAccepts(url)
      ? REFUSED_ADDRESS
      : invalid
        ? `This address cannot be used: ${invalid} Edit the contact to correct it.`
        : null;
  const refused = refusal !== null;
  // Changed: the text is no longer what the shown template fills in.
  const shown = templates.find((t) => selectedId != null && t.id === selectedId) ?? best;
  const dirty = recordChanged(mergedFor(shown, signedWith), message);
  if (signedWith !== sender) {
    setSignedWith(sender);
    if (!dirty) setMessage(merged(shown));
  }
  // The pick rule fell back to another category's or title's template: said, not hidden.
  const fallback = shown !== undefined && shown === best && !fitsContact(shown, contact);
  // A tag's empty value is warned of while the text is the template's own; text the user wrote
  // shows what it says.
  const warnings = letterWarnings(dirty ? undefined : shown, message, mergeSource);

  function choose(template: Template | undefined) {
    const id = template?.id ?? null;
    if (id === selectedId) return;
    setSelectedId(id);
    // A change of template replaces whatever the user wrote; no template falls back to the best.
    setMessage(merged(template ?? best));
  }

  async function send() {
    if (!hasEmail || refused) return;
    if (warnings.length > 0 && !warned) {
      setWarned(true);
      return;
    }
    await sendNow();
  }

  async function sendNow() {
    try {
      await openUrl(url);
    } catch (error) {
      // The user may copy the letter, try again or cancel; nothing is marked, the text stays.
      setHandOver({ failed: String(error), copied: null });
      return;
    }
    // With none selected, subject and body came from the best template.
    const used = templates.find((template) => template.id === selectedId) ?? best;
    if (contact.id != null) {
      void onMarkSent(contact.id, {
        template_category: used?.category ?? "",
        template_title: used?.title ?? "",
        subject: message.subject,
      });
    }
    onClose();
  }

  async function copyLetter() {
    const letter = `To: ${contact.email}\nSubject: ${message.subject}\n\n${message.body}`;
    try {
      await copyText(letter);
      setHandOver((now) => now && { ...now, copied: "Copied: paste it into any mail program." });
    } catch (error) {
      setHandOver((now) => now && { ...now, copied: `The letter could not be copied: ${error}` });
    }
  }

  // The same guard as the send button's: a second press hands the letter over only once.
  const sendAnyway = useSubmitOnce(sendNow);

  return (
    <Modal
      title={
        <>
          Compose Email
          <span className="mt-0.5 block font-sans text-label font-normal text-muted">
            <bdi>{fullName(contact)}</bdi>
            <span className="mx-1.5">·</span>
            <bdi>{contact.practice_name ?? ""}</bdi>
          </span>
          {contact.id != null && contact.last_emailed_at && (
            <LastEmailedLine contactId={contact.id} />
          )}
        </>
      }
      width={640}
      level={50}
      backdropOpacity={70}
      onClose={onClose}
      covered={covered}
      dirty={dirty}
      footer={
        <DialogActions
          onCancel={onClose}
          onConfirm={send}
          disabled={!hasEmail || refused}
          describedBy={refused ? reasonId : undefined}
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
        {refused && (
          <div
            id={reasonId}
            role="alert"
            className="rounded-card border border-danger/30 bg-danger/10 px-3 py-2 font-mono text-xs text-danger"
          >
            ⚠ {refusal}
          </div>
        )}

        <div className="flex flex-col gap-1.5">
          <span className="text-label text-muted">Template</span>
          <TemplatePicker
            templates={templates}
            selectedId={selectedId}
            selectorRef={selector}
            onChoose={choose}
          />
          {fallback && (
            <button
              type="button"
              className="self-start text-left font-mono text-caption text-accent2 hover:underline"
              onClick={() => selector.current?.click()}
            >
              No template for {contact.practice_category || "no category"} ·{" "}
              {contact.title || "no title"} — using [<bdi>{shown.category}</bdi>]{" "}
              <bdi>{shown.title}</bdi>
            </button>
          )}
        </div>

        <div className="rounded-card border border-border bg-bg">
          <div className="flex items-center gap-2 border-b border-border px-3 py-2 font-mono text-xs">
            <span className="w-12 shrink-0 text-caption tracking-widest text-muted uppercase">
              To
            </span>
            <bdi className="min-w-0 truncate text-text" title={fullName(contact)}>
              {fullName(contact)}
            </bdi>
            {contact.email !== "" && (
              <span className="ml-1 min-w-0 truncate text-muted" title={contact.email}>
                &lt;<bdi>{contact.email}</bdi>&gt;
              </span>
            )}
          </div>
          <div className="flex items-center gap-2 border-b border-border px-3 py-2 font-mono text-xs">
            <span className="w-12 shrink-0 text-caption tracking-widest text-muted uppercase">
              Subject
            </span>
            <input
              aria-label="Subject"
              data-takes-focus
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

        {handOver && (
          <div
            role="alert"
            className="flex flex-wrap items-start gap-3 rounded-card border border-danger/30 bg-danger/10 px-3 py-2 font-mono text-xs text-danger"
          >
            <div className="min-w-0 flex-1">
              <p>No mail program is set up to write e-mails. Copy the letter instead?</p>
              <p className="mt-1 text-caption text-muted">The system said: {handOver.failed}</p>
              {handOver.copied && <p className="mt-1 text-text">{handOver.copied}</p>}
            </div>
            <Button variant="secondary" icon={<Copy size={13} />} onClick={() => void copyLetter()}>
              Copy letter
            </Button>
          </div>
        )}

        {warned && warnings.length > 0 && (
          <div
            role="alert"
            className="flex flex-wrap items-start gap-3 rounded-card border border-accent2/30 bg-accent2/10 px-3 py-2 font-mono text-xs text-accent2"
          >
            <ul className="min-w-0 flex-1">
              {warnings.map((warning) => (
                <li key={warning}>⚠ {warning}</li>
              ))}
            </ul>
            <Button
              variant="secondary"
              disabled={sendAnyway.busy}
              onClick={() => void sendAnyway.run()}
            >
              Send anyway
            </Button>
          </div>
        )}

        <div className="rounded-card border border-border bg-surface2/50 px-3 py-2">
          <div className="mb-2 text-caption tracking-widest text-muted uppercase">
            Available merge tags
          </div>
          <MergeTagChips tags={COMPOSER_TAGS} />
        </div>
      </div>
    </Modal>
  );
}
