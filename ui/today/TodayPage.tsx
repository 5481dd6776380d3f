import { useCallback, useEffect, useState, type ComponentType } from "react";
import { CalendarDays, Check, Footprints, Mail, MapPin, Phone } from "lucide-react";
import {
  exportCalendar,
  getContacts,
  getPractices,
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
  type Practice,
  type Template,
  type TodayList,
} from "../api";
import Button from "../components/Button";
import type { ComposerProps } from "../lib/composerProps";
import { timeAgo } from "../lib/emailedTimes";
import { followUpCutOff } from "../lib/followUp";
import { numberText } from "../lib/counted";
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
  practice: Practice;
  kind: ActivityKind;
  /** The practice's contacts, to tick who was seen. */
  contacts: Contact[];
}

/** The due visits by city, the groups in the order of their most overdue practice. */
function byCity(visits: PracticePlan[], practices: Map<number, Practice>) {
  const groups = new Map<string, PracticePlan[]>();
  for (const plan of visits) {
    const city = practices.get(plan.practice_id)?.city.trim() || "No city";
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

/** Snooze choices: a day, a week, or a date of the user's, whose field is drawn only when
 *  asked for (a long day holds thousands of lines). */
function Snooze({ what, today, onSnooze }: SnoozeProps) {
  const [picking, setPicking] = useState(false);
  return (
    <span className="flex flex-wrap items-center gap-1">
      <Button variant="secondary" size="toolbar" onClick={() => onSnooze(addDays(today, 1))}>
        Snooze 1 day
      </Button>
      <Button variant="secondary" size="toolbar" onClick={() => onSnooze(addDays(today, 7))}>
        Snooze 1 week
      </Button>
      {picking ? (
        <input
          type="date"
          aria-label={`Snooze ${what} until`}
          min={addDays(today, 1)}
          autoFocus
          className="rounded-control border border-border bg-surface2 px-2 py-1 font-mono text-xs"
          onBlur={() => setPicking(false)}
          onChange={(event) => {
            if (event.target.value !== "") onSnooze(event.target.value);
          }}
        />
      ) : (
        <Button variant="secondary" size="toolbar" onClick={() => setPicking(true)}>
          Snooze <span className="sr-only">{what} </span>until…
        </Button>
      )}
    </span>
  );
}

/** The most overdue visits shown at first: more than a day's route, and a long list would keep
 *  the page from showing quickly. The rest are a click away. */
const VISITS_AT_FIRST = 100;

// The words keep room for themselves; the actions go onto a line of their own before they
// squeeze them.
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
  const [practices, setPractices] = useState<Map<number, Practice>>(new Map());
  const [templates, setTemplates] = useState<Template[]>([]);
  const [logging, setLogging] = useState<Logging | null>(null);
  const [composing, setComposing] = useState<Contact | null>(null);
  const [allVisits, setAllVisits] = useState(false);
  const followUpDays = useFollowUpDays().days;

  const load = useCallback(() => {
    const cutOff = followUpCutOff({ days: followUpDays, now: new Date() });
    Promise.all([getToday(today, cutOff), getPractices(), getTemplates()]).then(
      ([due, practiceList, loadedTemplates]) => {
        setPractices(new Map(practiceList.map((practice) => [practice.id ?? 0, practice])));
        setTemplates(loadedTemplates);
        setList(due);
      },
      (error: unknown) => console.error("load failed", error),
    );
  }, [today, followUpDays]);
  useEffect(load, [load]);

  const perform = async (write: () => Promise<unknown>, success: string, failure: string) => {
    if (await performWrite(showToast, write, success, failure)) load();
  };

  const exportVisits = () =>
    runExport(
      showToast,
      () => exportCalendar(today),
      (where, count) => `Exported ${count} planned ${count === 1 ? "visit" : "visits"} to ${where}`,
    );

  if (list === null) return null;
  const name = (id: number) => practices.get(id)?.name ?? "";
  const followUps = list.follow_ups;
  const nothing =
    list.visits.length === 0 && list.next_steps.length === 0 && followUps.length === 0;

  const followUpLine = (contact: Contact) => (
    <li key={contact.id} className={LINE}>
      <div className="min-w-48 flex-1">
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

  // The contacts are read when a dialog needs them, not with the page: the page stays as quick
  // with fifty thousand contacts as with fifty.
  const startLogging = (practice: Practice, kind: ActivityKind) =>
    getContacts().then(
      (people) =>
        setLogging({
          practice,
          kind,
          contacts: people.filter((person) => person.practice_id === practice.id),
        }),
      (error: unknown) => {
        console.error("load failed", error);
        showToast("Failed to load contacts", "error");
      },
    );

  const visitLine = (plan: PracticePlan) => {
    const practice = practices.get(plan.practice_id);
    if (!practice) return null;
    const overdue = plan.due_in_days != null && plan.due_in_days < 0;
    return (
      <li key={plan.practice_id} className={LINE}>
        <div className="min-w-48 flex-1">
          <div className="text-sm font-semibold">{practice.name}</div>
          <div className="text-xs text-muted">
            <span className={overdue ? "text-danger" : ""}>{dueText(plan)}</span>
            {plan.next_step && ` · Next step: ${plan.next_step.text}`}
          </div>
        </div>
        <Button
          variant="primary"
          size="toolbar"
          icon={<Footprints size={13} />}
          onClick={() => void startLogging(practice, "visit")}
        >
          {ACTIVITY_WORDS.visit.action}
        </Button>
        <Button
          variant="secondary"
          size="toolbar"
          icon={<Phone size={13} />}
          onClick={() => void startLogging(practice, "call")}
        >
          {ACTIVITY_WORDS.call.action}
        </Button>
        <Snooze
          what={`the visit to ${practice.name}`}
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
      <div className="min-w-48 flex-1">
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
          {byCity(allVisits ? list.visits : list.visits.slice(0, VISITS_AT_FIRST), practices).map(
            ([city, plans]) => (
              // A long day's cities out of view are laid out only when scrolled to.
              <div
                key={city}
                role="group"
                aria-label={city}
                className="flex flex-col gap-2 [contain-intrinsic-size:auto_10rem] [content-visibility:auto]"
              >
                <h3 className="flex items-center gap-1.5 text-xs font-semibold">
                  <MapPin size={12} className="text-muted" />
                  {city}
                </h3>
                <ul className="flex flex-col gap-2">{plans.map(visitLine)}</ul>
              </div>
            ),
          )}
          {!allVisits && list.visits.length > VISITS_AT_FIRST && (
            <div>
              <Button variant="secondary" size="toolbar" onClick={() => setAllVisits(true)}>
                Show all {numberText(list.visits.length)} visits due
              </Button>
            </div>
          )}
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
          practicePhone={practices.get(composing.practice_id)?.phone ?? ""}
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
          practice={logging.practice}
          contacts={logging.contacts}
          kind={logging.kind}
          showToast={showToast}
          onClose={() => setLogging(null)}
          onLogged={load}
        />
      )}
    </div>
  );
}
