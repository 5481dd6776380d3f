import { useEffect, useState } from "react";
import { Mail } from "lucide-react";
import {
  advanceMailQueue,
  discardMailQueue,
  getMailQueue,
  sendMailQueueLetter,
  setMailQueueText,
  startMailQueue,
  type Contact,
  type MailQueue as Queue,
  type SentEmail,
} from "../../api";
import Button from "../../components/Button";
import type { MailQueueProps } from "../../lib/mailQueueProps";
import ComposeModal from "../ComposeModal";
import { newlyDeleted, queueCounts, shownLetter } from "./queueLetter";
import QueueSummary from "./QueueSummary";
import StartQueueDialog from "./StartQueueDialog";

type View = "none" | "start" | "walk" | "summary";

/**
 * The mail queue on the Contacts page: "E-mail the N shown", or the offer to continue the run
 * that is stored; the start dialog, the composer walking the run and the summary at its end.
 */
export default function MailQueue({
  shown,
  shownCount,
  request,
  templates,
  followUpDays,
  practicePhone,
  showToast,
  onChanged,
  onOpenContact,
}: MailQueueProps) {
  // Undefined until the back end has said whether a run is stored.
  const [queue, setQueue] = useState<Queue | null | undefined>(undefined);
  const [view, setView] = useState<View>("none");
  const [asked, setAsked] = useState<Contact[]>([]);
  const [notice, setNotice] = useState<string | null>(null);
  const [changed, setChanged] = useState(false);

  const reload = async () => {
    try {
      const stored = await getMailQueue();
      setQueue(stored);
      return stored;
    } catch (error) {
      console.error("Failed to load the mail queue:", error);
      return undefined;
    }
  };

  useEffect(() => {
    let current = true;
    getMailQueue().then(
      (stored) => current && setQueue(stored),
      (error: unknown) => console.error("Failed to load the mail queue:", error),
    );
    return () => {
      current = false;
    };
  }, []);

  // One run at a time: contacts picked while one is stored are not started, and the offer
  // says why.
  const [seenRequest, setSeenRequest] = useState(request);
  const [requestWaits, setRequestWaits] = useState(false);
  if (request !== seenRequest) {
    setSeenRequest(request);
    if (request && queue === null) {
      setAsked(request.contacts);
      setView("start");
    }
    setRequestWaits(Boolean(request) && queue != null);
  }

  function show(next: Queue, before: Queue | null) {
    const gone = newlyDeleted(before, next);
    setNotice(
      gone.length === 0
        ? null
        : `${gone.join(", ")} ${gone.length === 1 ? "was" : "were"} deleted since the run started and ${gone.length === 1 ? "is" : "are"} skipped.`,
    );
    setQueue(next);
    setView(queueCounts(next).through ? "summary" : "walk");
  }

  // A step the back end refused (another window moved the run on): the run as it now stands.
  // True when the step was taken.
  async function step(take: () => Promise<Queue>, failure: string) {
    const before = queue ?? null;
    try {
      show(await take(), before);
      return true;
    } catch (error) {
      console.error(`${failure}:`, error);
      showToast(failure, "error");
      const stored = await reload();
      if (stored) show(stored, before);
      else setView("none");
      return false;
    }
  }

  function leave() {
    setView("none");
    setRequestWaits(false);
    setNotice(null);
    if (changed) onChanged();
    setChanged(false);
  }

  async function start(choice: { templateId: number | null; includeRecent: boolean }) {
    try {
      const started = await startMailQueue(
        asked.map(({ id }) => id ?? 0),
        choice.templateId,
        choice.includeRecent,
        followUpDays,
      );
      show(started, null);
    } catch (error) {
      console.error("Failed to start e-mailing:", error);
      showToast("Failed to start e-mailing", "error");
    }
  }

  async function resume() {
    const stored = await reload();
    if (stored) show(stored, stored);
    else showToast("Failed to continue e-mailing", "error");
  }

  async function discard() {
    if (!queue) return;
    const { left, through } = queueCounts(queue);
    if (
      !through &&
      !window.confirm(
        `Discard this e-mailing run? ${left} ${left === 1 ? "letter is" : "letters are"} left unwritten; the e-mails sent stay in each contact's history.`,
      )
    ) {
      return;
    }
    await end();
  }

  // The run is over: nothing of it is kept but the e-mails in each contact's history.
  async function end() {
    try {
      await discardMailQueue();
      setQueue(null);
      leave();
    } catch (error) {
      console.error("Failed to discard the e-mailing run:", error);
      showToast("Failed to discard the e-mailing run", "error");
    }
  }

  const letter = queue && view === "walk" ? shownLetter(queue, templates) : null;
  const counts = queue ? queueCounts(queue) : null;

  return (
    <>
      <div className="flex flex-wrap items-center justify-end gap-2 font-mono text-xs">
        {queue && counts ? (
          <div
            role="region"
            aria-label="E-mailing run"
            className="flex flex-wrap items-center gap-2 rounded-card border border-accent/30 bg-accent/10 px-3 py-1.5"
          >
            {requestWaits && (
              <span role="status" className="text-accent2">
                Finish or discard this run to start another.
              </span>
            )}
            <span className="text-text">
              {counts.through
                ? `E-mailing finished: ${counts.sent} sent.`
                : `E-mailing: ${counts.sent} sent, ${counts.left} to go.`}
            </span>
            {counts.through ? (
              <Button variant="secondary" size="toolbar" onClick={() => setView("summary")}>
                Show the summary
              </Button>
            ) : (
              <Button
                variant="primary"
                size="toolbar"
                icon={<Mail size={12} />}
                onClick={() => void resume()}
              >
                Continue e-mailing ({counts.left} left)
              </Button>
            )}
            <Button variant="secondary" size="toolbar" onClick={() => void discard()}>
              Discard
            </Button>
          </div>
        ) : (
          <Button
            variant="secondary"
            size="toolbar"
            icon={<Mail size={12} />}
            disabled={queue === undefined || shownCount === 0}
            onClick={() => {
              setAsked(shown());
              setView("start");
            }}
          >
            E-mail the {shownCount} shown
          </Button>
        )}
      </div>

      {view === "start" && (
        <StartQueueDialog
          contacts={asked}
          templates={templates}
          followUpDays={followUpDays}
          onClose={() => setView("none")}
          onStart={start}
        />
      )}

      {queue && letter && (
        <ComposeModal
          key={queue.position}
          contact={letter.contact}
          templates={templates}
          practicePhone={practicePhone(letter.contact)}
          onClose={leave}
          queue={{
            place: letter.place,
            count: letter.count,
            start: letter.start,
            state: letter.letter.state,
            left: counts?.left ?? 0,
            canGoBack: queue.position > 0,
            notice: [
              notice,
              letter.templateGone
                ? "The template chosen for this run was deleted: each letter uses its best match."
                : null,
            ]
              .filter(Boolean)
              .join(" "),
            onSent: async (email: SentEmail) => {
              setChanged(true);
              await step(
                () => sendMailQueueLetter(queue.position, email),
                "Failed to mark as sent",
              );
            },
            onSkip: async () => {
              await step(() => advanceMailQueue(queue.position, "skip"), "Failed to skip");
            },
            onBack: async () => {
              await step(() => advanceMailQueue(queue.position, "back"), "Failed to go back");
            },
            onStop: leave,
            onKeepText: async (templateId, text) => {
              const kept = await step(
                () => setMailQueueText(queue.position, templateId, text),
                "Failed to keep the text for the rest",
              );
              const rest = (counts?.left ?? 1) - 1;
              if (kept) {
                setNotice(
                  `This text now goes to the ${rest === 1 ? "1 letter" : `${rest} letters`} left after this one, filled in for each contact.`,
                );
              }
            },
          }}
        />
      )}

      {queue && view === "summary" && (
        <QueueSummary
          queue={queue}
          onClose={leave}
          onOpenContact={(contactId) => {
            leave();
            onOpenContact(contactId);
          }}
          onDone={end}
        />
      )}
    </>
  );
}
