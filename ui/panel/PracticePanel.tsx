import { useMemo, useState } from "react";
import { Check, Download, Footprints, NotebookPen, Pencil, Phone } from "lucide-react";
import {
  exportTimelineCsv,
  setCategoryInterval,
  setNextStep,
  setVisitInterval,
  type Contact,
  type TimelineEntry,
} from "../api";
import Button from "../components/Button";
import Chip from "../components/Chip";
import Modal from "../components/Modal";
import { localDateTime } from "../lib/emailedTimes";
import { visitLine } from "../lib/fieldDates";
import { markStepDone, performWrite, runExport } from "../lib/fieldWrites";
import { fullName } from "../lib/fullName";
import { ACTIVITY_WORDS } from "../lib/logActivityProps";
import { placeLine } from "../lib/placeLine";
import type { PracticePanelProps } from "../lib/practicePanelProps";
import PanelSection from "./PanelSection";
import { useCategoryInterval } from "./useCategoryInterval";
import { usePracticeTimeline } from "./usePracticeTimeline";

const KIND_WORDS: Record<TimelineEntry["kind"], string> = {
  visit: "Visit",
  call: "Call",
  note: "Note",
  emailed: "E-mailed",
  marked_sent: "Marked sent",
  marked_unsent: "Marked unsent",
};

/** The intervals the plan offers, in weeks. */
const INTERVALS = [1, 2, 3, 4, 6, 8, 12, 26, 52];

/** Every interval a category's default may have, in weeks: 1 to 104. */
const CATEGORY_WEEKS = Array.from({ length: 104 }, (_, index) => index + 1);

/**
 * The side drawer for one practice, beside the contact's: its details, call plan and open next
 * step, its contacts (each opening its own panel), and its timeline, newest first: visits,
 * calls and notes, and every contact's e-mails, marks and notes, each saying who.
 */
export default function PracticePanel({
  entry,
  plan,
  covered,
  showToast,
  onClose,
  onOpenContact,
  onLog,
}: PracticePanelProps) {
  const { practice, contacts } = entry;
  const practiceId = practice.id ?? 0;
  const timeline = usePracticeTimeline(practiceId, entry, plan);
  const categoryWeeks = useCategoryInterval(practice.category);
  const [changing, setChanging] = useState(false);
  const [stepDue, setStepDue] = useState("");
  const [stepText, setStepText] = useState("");
  const names = useMemo(
    () => new Map(contacts.map((contact) => [contact.id ?? 0, fullName(contact)])),
    [contacts],
  );

  const perform = (write: () => Promise<unknown>, success: string, failure: string) =>
    performWrite(showToast, write, success, failure);

  const step = plan?.next_step ?? null;
  const saveStep = async () => {
    if (stepDue === "" || stepText.trim() === "") return;
    const saved = await perform(
      () => setNextStep(practiceId, stepDue, stepText.trim()),
      "Next step saved",
      "Failed to save the next step",
    );
    if (saved) setChanging(false);
  };

  const exportTimeline = () =>
    runExport(
      showToast,
      () => exportTimelineCsv([practiceId]),
      (where) => `Exported the timeline to ${where}`,
    );

  const intervalChoice =
    plan?.practice_interval_weeks == null ? "category" : String(plan.practice_interval_weeks);
  const address = [practice.street, placeLine(practice.city, practice.state), practice.zip]
    .filter((part) => part !== "")
    .join(", ");
  const who = (ids: number[]) =>
    ids
      .map((id) => names.get(id))
      .filter((name) => name)
      .join(", ");

  return (
    <Modal
      placement="drawer"
      title={practice.name || "Practice"}
      subtitle={[practice.category, placeLine(practice.city, practice.state)]
        .filter((part) => part !== "")
        .join(" · ")}
      width={480}
      level={40}
      backdropOpacity={40}
      covered={covered}
      onClose={onClose}
    >
      <div className="flex flex-wrap gap-2 border-b border-border px-5 py-3">
        <Button
          variant="primary"
          size="toolbar"
          icon={<Footprints size={13} />}
          title="Log visit (V on a focused practice)"
          onClick={() => onLog("visit")}
        >
          {ACTIVITY_WORDS.visit.action}
        </Button>
        <Button
          variant="secondary"
          size="toolbar"
          icon={<Phone size={13} />}
          title="Log call (C on a focused practice)"
          onClick={() => onLog("call")}
        >
          {ACTIVITY_WORDS.call.action}
        </Button>
        <Button
          variant="secondary"
          size="toolbar"
          icon={<NotebookPen size={13} />}
          onClick={() => onLog("note")}
        >
          {ACTIVITY_WORDS.note.action}
        </Button>
        <Button
          variant="secondary"
          size="toolbar"
          icon={<Download size={13} />}
          onClick={() => void exportTimeline()}
        >
          Export timeline
        </Button>
      </div>

      <div
        role="region"
        aria-label="Plan, contacts and timeline"
        tabIndex={0}
        className="flex flex-1 flex-col gap-5 overflow-y-auto px-5 py-4"
      >
        <PanelSection title="Call plan">
          <p>{visitLine(plan) || "No visit interval"}</p>
          <label className="flex items-center gap-2">
            <span className="text-muted">Visit every</span>
            <select
              aria-label="Visit every"
              className="rounded-control border border-border bg-surface2 px-2 py-1"
              value={intervalChoice}
              onChange={(event) => {
                const value = event.target.value;
                void perform(
                  () => setVisitInterval(practiceId, value === "category" ? null : Number(value)),
                  "Call plan saved",
                  "Failed to save the call plan",
                );
              }}
            >
              <option value="category">
                {plan?.interval_from === "category"
                  ? `as its category (${plan.interval_weeks} w)`
                  : "as its category (none)"}
              </option>
              <option value="0">no interval</option>
              {INTERVALS.map((weeks) => (
                <option key={weeks} value={String(weeks)}>
                  {weeks === 1 ? "week" : `${weeks} weeks`}
                </option>
              ))}
            </select>
          </label>
          {plan?.interval_from === "category" && (
            <p className="text-muted">Follows its category’s interval</p>
          )}
          {practice.category !== "" && (
            <label className="flex flex-wrap items-center gap-2">
              <span className="text-muted">Every</span>
              <select
                aria-label={`Weeks for all ${practice.category} practices`}
                className="rounded-control border border-border bg-surface2 px-2 py-1"
                disabled={categoryWeeks === undefined}
                value={categoryWeeks == null ? "0" : String(categoryWeeks)}
                onChange={(event) => {
                  const weeks = Number(event.target.value);
                  void perform(
                    () => setCategoryInterval(practice.category, weeks),
                    "Category interval saved",
                    "Failed to save the category's interval",
                  );
                }}
              >
                <option value="0">none</option>
                {CATEGORY_WEEKS.map((weeks) => (
                  <option key={weeks} value={String(weeks)}>
                    {weeks}
                  </option>
                ))}
              </select>
              <span className="text-muted">weeks for all {practice.category} practices</span>
            </label>
          )}
        </PanelSection>

        <PanelSection title="Next step">
          {step && !changing && (
            <div className="flex flex-wrap items-center gap-2">
              <span className="min-w-0 flex-1">
                {step.due} · {step.text}
              </span>
              <Button
                variant="secondary"
                size="toolbar"
                icon={<Check size={13} />}
                onClick={() => void markStepDone(showToast, step.id)}
              >
                Done
              </Button>
              <Button
                variant="secondary"
                size="toolbar"
                icon={<Pencil size={13} />}
                onClick={() => {
                  setStepDue(step.due);
                  setStepText(step.text);
                  setChanging(true);
                }}
              >
                Change
              </Button>
            </div>
          )}
          {!step && !changing && (
            <div className="flex items-center gap-2">
              <span className="flex-1 text-muted">None open</span>
              <Button variant="secondary" size="toolbar" onClick={() => setChanging(true)}>
                Set next step
              </Button>
            </div>
          )}
          {changing && (
            <div className="flex flex-wrap items-end gap-2">
              <input
                type="date"
                aria-label="Next step on"
                className="rounded-control border border-border bg-surface2 px-2 py-1"
                value={stepDue}
                onChange={(event) => setStepDue(event.target.value)}
              />
              <input
                aria-label="Next step"
                className="min-w-0 flex-1 rounded-control border border-border bg-surface2 px-2 py-1"
                value={stepText}
                onChange={(event) => setStepText(event.target.value)}
                onKeyDown={(event) => {
                  if (event.key === "Enter") {
                    event.preventDefault();
                    void saveStep();
                  }
                }}
              />
              <Button
                variant="primary"
                size="toolbar"
                disabled={stepDue === "" || stepText.trim() === ""}
                onClick={() => void saveStep()}
              >
                Save
              </Button>
              <Button variant="cancel" size="toolbar" onClick={() => setChanging(false)}>
                Cancel
              </Button>
            </div>
          )}
        </PanelSection>

        <PanelSection title="Practice">
          <dl className="grid grid-cols-[6.5rem_1fr] gap-x-2 gap-y-0.5">
            <dt className="text-muted">Type</dt>
            <dd>{practice.type_ || "—"}</dd>
            <dt className="text-muted">Phone</dt>
            <dd>{practice.phone || "—"}</dd>
            <dt className="text-muted">Address</dt>
            <dd>{address || "—"}</dd>
            <dt className="text-muted">Veeva ID</dt>
            <dd>{practice.veeva_id || "—"}</dd>
            <dt className="text-muted">Notes</dt>
            <dd className="whitespace-pre-wrap">{practice.notes || "—"}</dd>
          </dl>
        </PanelSection>

        <PanelSection title="Contacts">
          {contacts.length === 0 ? (
            <p className="text-muted">No contacts</p>
          ) : (
            <ul className="flex flex-col gap-1">
              {contacts.map((contact: Contact) => (
                <li key={contact.id} className="flex items-center gap-2">
                  <button
                    type="button"
                    className="text-left hover:text-accent"
                    onClick={() => onOpenContact(contact)}
                  >
                    {fullName(contact) || "(no name)"}
                  </button>
                  {contact.title !== "" && <Chip tone="accent">{contact.title}</Chip>}
                </li>
              ))}
            </ul>
          )}
        </PanelSection>

        <PanelSection title="Timeline">
          {timeline.status === "loading" && <p className="text-muted">Loading the timeline…</p>}
          {timeline.status === "failed" && (
            <p role="alert" className="text-danger">
              The timeline could not be loaded.
            </p>
          )}
          {timeline.status === "loaded" &&
            (timeline.entries.length === 0 ? (
              <p className="text-muted">Nothing logged yet</p>
            ) : (
              <ul aria-label="Timeline" className="flex flex-col gap-2">
                {timeline.entries.map((item) => (
                  // Entries out of view are laid out only when scrolled to: a long timeline
                  // opens as fast as a short one.
                  <li
                    key={`${item.source}-${item.id}`}
                    className="rounded-field border border-border px-3 py-2 [contain-intrinsic-size:auto_4rem] [content-visibility:auto]"
                  >
                    <div className="flex flex-wrap gap-x-2">
                      <span className="font-semibold">{KIND_WORDS[item.kind]}</span>
                      {item.outcome !== "" && <span>{item.outcome}</span>}
                      <span className="text-muted">{localDateTime(item.at)}</span>
                    </div>
                    {who(item.contact_ids) !== "" && (
                      <div className="text-muted">{who(item.contact_ids)}</div>
                    )}
                    {item.subject !== "" && <div>“{item.subject}”</div>}
                    {item.note !== "" && <div className="whitespace-pre-wrap">{item.note}</div>}
                    {item.next_step && (
                      <div className="text-accent">
                        Next step {item.next_step.due}: {item.next_step.text}
                      </div>
                    )}
                  </li>
                ))}
              </ul>
            ))}
        </PanelSection>
      </div>
    </Modal>
  );
}
