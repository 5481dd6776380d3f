// The field log's dates as the back end takes them: the local calendar's, "2027-01-04", and
// local times, "2027-01-04T09:30", never UTC, so that a visit logged in the evening stays on
// its day.
import type { PracticePlan } from "../api";
import { timeAgo } from "./emailedTimes";

const two = (value: number) => String(value).padStart(2, "0");

/** The local date of `now`, "2027-01-04". */
export function localDate(now: Date = new Date()): string {
  return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
}

/** The local date and minute of `now`, as a datetime-local field shows it. */
export function localMinute(now: Date = new Date()): string {
  return `${localDate(now)}T${two(now.getHours())}:${two(now.getMinutes())}`;
}

/** The date `days` calendar days after `date` ("2027-01-31" + 1 is "2027-02-01"). */
export function addDays(date: string, days: number): string {
  const [year, month, day] = date.split("-").map(Number);
  return localDate(new Date(year, month - 1, day + days));
}

/** "due in 6 d", "due today", "overdue by 3 d"; empty without an interval. */
export function dueText(plan: Pick<PracticePlan, "due_in_days">): string {
  const days = plan.due_in_days;
  if (days == null) return "";
  if (days === 0) return "due today";
  return days > 0 ? `due in ${days} d` : `overdue by ${-days} d`;
}

/** "Last visit 3 w ago · due in 6 d", "No visit yet · due today", or empty when the practice
 *  has neither a visit nor an interval. */
export function visitLine(
  plan: Pick<PracticePlan, "due_in_days" | "last_visit"> | undefined,
  now: Date = new Date(),
): string {
  if (!plan) return "";
  const due = dueText(plan);
  const last = plan.last_visit
    ? `Last visit ${timeAgo(plan.last_visit, now)}`
    : due
      ? "No visit yet"
      : "";
  return [last, due].filter((part) => part !== "").join(" · ");
}
