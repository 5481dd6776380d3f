import { useCallback, useEffect, useState, type ComponentType } from "react";
import { CalendarDays, Check, Footprints, Mail, MapPin, Phone } from "lucide-react";
import {
  exportCalendar,
  getContacts,
  getPracticesWithContacts,
  getTemplates,
  getToday,
  recordEmailSent,
  setNextStep,
  snoozeFollowUp,
  snoozeVisit,
  type ActivityKind,
  type Contact,
  type NextStep,
  type PracticePlan,
  type PracticeWithContacts,
  type Template,
  type TodayList,
} from "../api";
import Button from "../components/Button";
import type { ComposerProps } from "../lib/composerProps";
import { timeAgo } from "../lib/emailedTimes";
import { followUpDue } from "../lib/followUp";
import { fullName } from "../lib/fullName";
import { useFollowUpDays } from "../lib/useFollowUpDays";
import { addDays, dueText, localDate } from "../lib/fieldDates";
import { markStepDone, performWrite, runExport } from "../lib/fieldWrites";
import { ACTIVITY_WORDS, type LogActivityProps } from "../lib/logActivityProps";
import type { ShowToast } from "../lib/toast";

export interface TodayPageProps {
  showToast: ShowToast;
  LogDialog: ComponentType<LogActivityProps>;
  Composer: ComponentType<ComposerProps>;
}

interface Logging {
  entry: PracticeWithContacts;
  kind: ActivityKind;
}

/** The due visits by city, the groups in the order of their most overdue practice. */
function byCity(visits: PracticePlan[], practices: Map<number, PracticeWithContacts>) {
  const groups = new Map<string, PracticePlan[]>();
  for (const plan of visits) {
    const city = practices.get(plan.practice_id)?.practice.city.trim() || "No city";
    groups.set(city, [...(groups.get(city) ?? []), plan]);
  }
  return [...groups.entries()];
}

interface SnoozeProps {
  /** What is put off, for the date field's name: "the visit to Alpha Clinic". */
  what: string;
  today: string;
  onSnooze: (until: string) => void;
}

/** Snooze choices: a day, a week, or a date of the user's. */
function Snooze({ what, today, onSnooze }: SnoozeProps) {
  return (
    <span className="flex flex-wrap items-center gap-1">
      <Button variant="secondary" size="toolbar" onClick={() => onSnooze(addDays(today, 1))}>
        Snooze 1 day
      </Button>
      <Button variant="secondary" size="toolbar" onClick={() => onSnooze(addDays(today, 7))}>
        Snooze 1 week
      </Button>
      <input
        type="date"
        aria-label={`Snooze ${what} until`}
        min={addDays(today, 1)}
        className="rounded-control border border-border bg-surface2 px-2 py-1 font-mono text-xs"
        onChange={(event) => {
          if (event.target.value !== "") onSnooze(event.target.value);
        }}
      />
    </span>
  );
}

const LINE =
  "flex flex-wrap items-center gap-3 rounded-field border border-border bg-surface px-4 py-3";

/**
 * The day's work: the practices due for a visit or overdue, most overdue first, grouped by city
 * so that the route reads naturally; the next steps due today or earlier; and the contacts due
 * for a follow-up e-mail. Each line has its action at hand. With nothing due it says so, and when the next thing is.
 */
export default function TodayPage({ showToast, LogDialog, Composer }: TodayPageProps) {
  const [today] = useState(() => localDate());
  const [list, setList] = useState<TodayList | null>(null);
  const [practices, setPractices] = useState<Map<number, PracticeWithContacts>>(new Map());
  const [contacts, setContacts] = useState<Contact[]>([]);
  const [templates, setTemplates] = useState<Template[]>([]);
  const [logging, setLogging] = useState<Logging | null>(null);
  const [composing, setComposing] = useState<Contact | null>(null);
  const followUpDays = useFollowUpDays();

  const load = useCallback(() => {
    Promise.all([getToday(today), getPracticesWithContacts(), getContacts(), getTemplates()]).then(
      ([due, tree, people, loadedTemplates]) => {
        setPractices(new Map(tree.map((entry) => [entry.practice.id ?? 0, entry])));
        setContacts(people);
        setTemplates(loadedTemplates);
        setList(due);
      },
      (error: unknown) => console.error("load failed", error),
    );
  }, [today]);
  useEffect(load, [load]);

  const perform = async (write: () => Promise<unknown>, success: string, failure: string) => {
    if (await performWrite(showToast, write, success, failure)) load();
  };

  const exportVisits = () =>
    runExport(
      showToast,
      () => exportCalendar(today),
      "text/calendar",
      (where, count) => `Exported ${count} planned ${count === 1 ? "visit" : "visits"} to ${where}`,
    );

  if (list === null) return null;
  const name = (id: number) => practices.get(id)?.practice.name ?? "";
  // The contacts page's "Follow-up due" rule, less those put off past today; oldest first.
  const snoozed = new Set(list.snoozed_follow_ups.map(({ contact_id }) => contact_id));
  const rule = { days: followUpDays.days, now: new Date() };
  const followUps = contacts
    .filter((contact) => followUpDue(contact, rule) && !snoozed.has(contact.id ?? 0))
    .sort((a, b) => (a.last_emailed_at ?? "").localeCompare(b.last_emailed_at ?? ""));
  const nothing =
    list.visits.length === 0 && list.next_steps.length === 0 && followUps.length === 0;

  const followUpLine = (contact: Contact) => (
    <li key={contact.id} className={LINE}>
      <div className="min-w-0 flex-1">
        <div className="text-sm font-semibold">{fullName(contact)}</div>
        <div className="text-xs text-muted">
          {contact.practice_name} · last e-mailed {timeAgo(contact.last_emailed_at ?? "")}
        </div>
      </div>
      <Button
        variant="primary"
        size="toolbar"
        icon={<Mail size={13} />}
        onClick={() => setComposing(contact)}
      >
        Compose
      </Button>
      <Snooze
        what={`the follow-up to ${fullName(contact)}`}
        today={today}
        onSnooze={(until) =>
          void perform(
            () => snoozeFollowUp(contact.id ?? 0, until),
            `Snoozed until ${until}`,
            "Failed to snooze",
          )
        }
      />
    </li>
  );

  const visitLine = (plan: PracticePlan) => {
    const entry = practices.get(plan.practice_id);
    if (!entry) return null;
    const overdue = plan.due_in_days != null && plan.due_in_days < 0;
    return (
      <li key={plan.practice_id} className={LINE}>
        <div className="min-w-0 flex-1">
          <div className="text-sm font-semibold">{entry.practice.name}</div>
          <div className="text-xs text-muted">
            <span className={overdue ? "text-danger" : ""}>{dueText(plan)}</span>
            {plan.next_step && ` · Next step: ${plan.next_step.text}`}
          </div>
        </div>
        <Button
          variant="primary"
          size="toolbar"
          icon={<Footprints size={13} />}
          onClick={() => setLogging({ entry, kind: "visit" })}
        >
          {ACTIVITY_WORDS.visit.action}
        </Button>
        <Button
          variant="secondary"
          size="toolbar"
          icon={<Phone size={13} />}
          onClick={() => setLogging({ entry, kind: "call" })}
        >
          {ACTIVITY_WORDS.call.action}
        </Button>
        <Snooze
          what={`the visit to ${entry.practice.name}`}
          today={today}
          onSnooze={(until) =>
            void perform(
              () => snoozeVisit(plan.practice_id, until),
              `Snoozed until ${until}`,
              "Failed to snooze",
            )
          }
        />
      </li>
    );
  };

  const stepLine = (step: NextStep) => (
    <li key={step.id} className={LINE}>
      <div className="min-w-0 flex-1">
        <div className="text-sm font-semibold">{name(step.practice_id)}</div>
        <div className="text-xs text-muted">
          {step.due < today ? `Was due ${step.due}` : "Due today"} · {step.text}
        </div>
      </div>
      <Button
        variant="primary"
        size="toolbar"
        icon={<Check size={13} />}
        onClick={() => void markStepDone(showToast, step.id).then((done) => done && load())}
      >
        Done
      </Button>
      <Snooze
        what={`the next step at ${name(step.practice_id)}`}
        today={today}
        onSnooze={(until) =>
          void perform(
            () => setNextStep(step.practice_id, until, step.text),
            `Snoozed until ${until}`,
            "Failed to snooze",
          )
        }
      />
    </li>
  );

  return (
    <div className="mx-auto flex max-w-4xl flex-col gap-6">
      <div className="flex flex-wrap items-center gap-3">
        <h1 className="font-display text-lg font-extrabold">Today</h1>
        <span className="font-mono text-xs text-muted">{today}</span>
        <div className="ml-auto">
          <Button
            variant="secondary"
            size="toolbar"
            icon={<CalendarDays size={13} />}
            onClick={() => void exportVisits()}
          >
            Export calendar
          </Button>
        </div>
      </div>

      {nothing && (
        <div className="rounded-dialog border border-border bg-surface px-6 py-10 text-center">
          <p className="text-sm font-semibold">Nothing due today</p>
          <p className="mt-1 text-xs text-muted">
            {list.next_due ? `Next due on ${list.next_due}` : "No visits or next steps are planned"}
          </p>
        </div>
      )}

      {list.visits.length > 0 && (
        <section aria-labelledby="today-visits" className="flex flex-col gap-3">
          <h2 id="today-visits" className="text-caption tracking-widest text-muted uppercase">
            Visits due
          </h2>
          {byCity(list.visits, practices).map(([city, plans]) => (
            <div key={city} role="group" aria-label={city} className="flex flex-col gap-2">
              <h3 className="flex items-center gap-1.5 text-xs font-semibold">
                <MapPin size={12} className="text-muted" />
                {city}
              </h3>
              <ul className="flex flex-col gap-2">{plans.map(visitLine)}</ul>
            </div>
          ))}
        </section>
      )}

      {list.next_steps.length > 0 && (
        <section aria-labelledby="today-steps" className="flex flex-col gap-2">
          <h2 id="today-steps" className="text-caption tracking-widest text-muted uppercase">
            Next steps
          </h2>
          <ul className="flex flex-col gap-2">{list.next_steps.map(stepLine)}</ul>
        </section>
      )}

      {followUps.length > 0 && (
        <section aria-labelledby="today-follow-ups" className="flex flex-col gap-2">
          <h2 id="today-follow-ups" className="text-caption tracking-widest text-muted uppercase">
            Follow-up e-mails
          </h2>
          <ul className="flex flex-col gap-2">{followUps.map(followUpLine)}</ul>
        </section>
      )}

      {composing && (
        <Composer
          contact={composing}
          templates={templates}
          practicePhone={practices.get(composing.practice_id)?.practice.phone ?? ""}
          onClose={() => setComposing(null)}
          onMarkSent={(contactId, email) =>
            perform(
              () => recordEmailSent(contactId, email),
              "Marked as sent ✓",
              "Failed to mark as sent",
            )
          }
        />
      )}

      {logging && (
        <LogDialog
          practice={logging.entry.practice}
          contacts={logging.entry.contacts}
          kind={logging.kind}
          showToast={showToast}
          onClose={() => setLogging(null)}
          onLogged={load}
        />
      )}
    </div>
  );
}
