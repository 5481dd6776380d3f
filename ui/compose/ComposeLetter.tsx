import { useEffect, useEffectEvent, useId, useRef, useState } from "react";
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
import { buildMailto, LONG_MAILTO, subjectOnlyMailto } from "./buildMailto";
import { mergeTemplate } from "./mergeTemplate";
import { openerAccepts, REFUSED_ADDRESS } from "./openerRule";
import { fitsContact, pickTemplate } from "./pickTemplate";
import { letterWarnings } from "./letterWarnings";
import LastEmailedLine from "./LastEmailedLine";
import TemplatePicker from "./TemplatePicker";
import LongLetterNotice from "./LongLetterNotice";
import QueueStepFooter from "./queue/QueueStepFooter";
import { stopQuestion, type QueueStep } from "./queue/queueStep";
import { keptText } from "./queue/keptText";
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
   *  does not wait for the marking. Not called for a letter of the mail queue. */
  onMarkSent?: (contactId: number, email: SentEmail) => Promise<void> | void;
  /** The letter is one step of the mail queue: it starts from the run's text, and sending
   *  records it and moves on instead of closing. */
  queue?: QueueStep;
}

export default function ComposeLetter({
  contact,
  templates,
  practicePhone,
  sender,
  covered,
  onClose,
  onMarkSent,
  queue,
}: ComposeLetterProps) {
  const reasonId = useId();
  const longId = useId();
  const signed = (signer: SenderProfile): MergeContact => ({
    ...contact,
    practice_phone: practicePhone,
    sender: signer,
  });
  const mergeSource = signed(sender);
  const best = pickTemplate(templates, contact);
  // What the letter starts from: in the mail queue the run's text, else the best template.
  const start = queue ? queue.start : best;
  const templateOf = (id: number | null) =>
    id !== null && id === start?.id ? start : templates.find((t) => id != null && t.id === id);
  const mergedFor = (template: Template | undefined, signer: SenderProfile) => ({
    subject: template ? mergeTemplate(template.subject, signed(signer)) : "",
    body: template ? mergeTemplate(template.body, signed(signer)) : "",
  });
  const merged = (template: Template | undefined) => mergedFor(template, sender);
  // The details the text was filled in with: they arrive a moment after the letter opens (and
  // again once given), and then fill in afresh a text the user has not changed.
  const [signedWith, setSignedWith] = useState(sender);

  const [selectedId, setSelectedId] = useState(start?.id ?? null);
  const [message, setMessage] = useState(() => merged(start));
  // Sending was asked for while the letter has something to warn of; it waits for "Send anyway".
  const [warned, setWarned] = useState(false);
  const selector = useRef<HTMLButtonElement>(null);
  // Why the mail program could not take the letter, and how copying it instead went.
  const [handOver, setHandOver] = useState<{ failed: string; copied: string | null } | null>(null);
  // Why a long letter's body could not be put on the clipboard; nothing was opened then.
  const [copyFailed, setCopyFailed] = useState<string | null>(null);

  const hasEmail = contact.email.trim() !== "";
  const url = buildMailto(contact, message.subject, message.body);
  // Too long for a mail link that some programs would cut: the body goes by the clipboard.
  const long = url.length > LONG_MAILTO;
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
  const shown = templateOf(selectedId) ?? best;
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
    if (long) {
      try {
        await copyText(message.body);
      } catch (error) {
        setCopyFailed(String(error));
        return;
      }
      setCopyFailed(null);
    }
    try {
      await openUrl(long ? subjectOnlyMailto(contact, message.subject) : url);
    } catch (error) {
      // The user may copy the letter, try again or cancel; nothing is marked, the text stays.
      setHandOver({ failed: String(error), copied: null });
      return;
    }
    // With none selected, subject and body came from the best template.
    const email = {
      template_category: shown?.category ?? "",
      template_title: shown?.title ?? "",
      subject: message.subject,
    };
    if (queue) {
      await queue.onSent(email);
      return;
    }
    if (contact.id != null) void onMarkSent?.(contact.id, email);
    onClose();
  }

  // "Use this text for the rest": the letter as edited, with the template's tags kept where the
  // user left their values alone, so that each contact's letter is filled in afresh.
  async function keepText() {
    if (!queue) return;
    const text = {
      subject: keptText(shown?.subject ?? "", mergeSource, message.subject),
      body: keptText(shown?.body ?? "", mergeSource, message.body),
    };
    await queue.onKeepText(shown?.id ?? null, text);
    setMessage({
      subject: mergeTemplate(text.subject, mergeSource),
      body: mergeTemplate(text.body, mergeSource),
    });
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
  const sending = useSubmitOnce(send);
  const keeping = useSubmitOnce(keepText);
  const sendBlocked = !hasEmail || refused;

  // Ctrl+Enter sends, as the button does, from anywhere in the dialog; not from the question
  // for the user's details that lies over it.
  const onKey = useEffectEvent((event: KeyboardEvent) => {
    if (event.key !== "Enter" || !(event.ctrlKey || event.metaKey) || event.defaultPrevented) {
      return;
    }
    if (covered) return;
    event.preventDefault();
    if (!sendBlocked) void sending.run();
  });
  useEffect(() => {
    const listener = (event: KeyboardEvent) => onKey(event);
    window.addEventListener("keydown", listener);
    return () => window.removeEventListener("keydown", listener);
  }, []);

  const sendLabel = long ? "Copy text and open" : queue ? "Send & next" : "Open in Outlook";
  const describedBy = refused ? reasonId : long ? longId : undefined;
  const placeLine = queue ? `${queue.place} of ${queue.count}` : null;

  return (
    <Modal
      title={
        <>
          Compose Email
          <span className="mt-0.5 block font-sans text-label font-normal text-muted">
            {placeLine && (
              <>
                {placeLine}
                <span className="mx-1.5">·</span>
              </>
            )}
            <bdi>{fullName(contact)}</bdi>
            <span className="mx-1.5">·</span>
            <bdi>{contact.practice_name ?? ""}</bdi>
          </span>
          {contact.id != null && contact.last_emailed_at ? (
            <LastEmailedLine contactId={contact.id} />
          ) : (
            queue && (
              <span className="mt-0.5 block font-sans text-label font-normal text-muted">
                Not e-mailed before
              </span>
            )
          )}
        </>
      }
      width={640}
      level={50}
      backdropOpacity={70}
      onClose={queue ? queue.onStop : onClose}
      covered={covered}
      dirty={dirty}
      leaveQuestion={queue && queue.left > 0 ? stopQuestion(queue.left, dirty) : undefined}
      footer={
        queue ? (
          <QueueStepFooter
            step={queue}
            onSend={sending.run}
            sendLabel={sendLabel}
            sendDisabled={sendBlocked}
            describedBy={describedBy}
          />
        ) : (
          <DialogActions
            onCancel={onClose}
            onConfirm={sending.run}
            disabled={sendBlocked}
            describedBy={describedBy}
            icon={<Mail size={13} />}
          >
            {sendLabel}
          </DialogActions>
        )
      }
    >
      <div className="flex flex-col gap-4">
        {queue && (
          // Each new letter is announced with its place in the run.
          <p className="sr-only" aria-live="polite" aria-atomic="true">
            Letter {placeLine}: {fullName(contact)}, {contact.practice_name ?? ""}
          </p>
        )}
        {long && !refused && hasEmail && (
          <LongLetterNotice id={longId} length={url.length} copyFailed={copyFailed} />
        )}

        {queue?.notice && (
          <p
            role="status"
            className="rounded-card border border-border bg-surface2/50 px-3 py-2 font-mono text-xs text-text"
          >
            {queue.notice}
          </p>
        )}
        {queue && queue.state !== "waiting" && (
          <p className="rounded-card border border-sent/30 bg-sent/10 px-3 py-2 font-mono text-xs text-sent">
            {queue.state === "sent"
              ? "Sent in this run already: sending it again records a second e-mail."
              : "Skipped in this run: send it now or go on."}
          </p>
        )}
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

        {queue && (
          // Always there, so that the letter does not move when typing starts.
          <div className="flex flex-wrap items-center gap-3 font-mono text-caption text-muted">
            <Button
              variant="secondary"
              disabled={!dirty || keeping.busy}
              onClick={() => void keeping.run()}
            >
              Use this text for the rest
            </Button>
            <span className="min-w-0 flex-1">
              An edit is for this letter only, unless it is kept for every letter left, filled in
              for each contact.
            </span>
          </div>
        )}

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
