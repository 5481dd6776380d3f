// How the times of a contact's history read on screen. The back end stores them in UTC; the
// user sees them in local time.

import { userLocale } from "./userLocale";

const DAY = 24 * 60 * 60 * 1000;

/** Local midnight of the day a time falls on. */
function localDay(time: Date): number {
  return new Date(time.getFullYear(), time.getMonth(), time.getDate()).getTime();
}

/** Whole local calendar days from `then` to `now`; 0 on the same day. */
export function daysBetween(then: Date, now: Date): number {
  return Math.round((localDay(now) - localDay(then)) / DAY);
}

/** "today", "yesterday", "3 d ago", "2 w ago", "4 mo ago". A time ahead of the clock (another
 *  machine's clock, a changed time zone) reads as today. */
export function timeAgo(iso: string, now: Date = new Date()): string {
  const days = daysBetween(new Date(iso), now);
  if (days <= 0) return "today";
  if (days === 1) return "yesterday";
  if (days < 14) return `${days} d ago`;
  if (days < 60) return `${Math.floor(days / 7)} w ago`;
  return `${Math.floor(days / 30)} mo ago`;
}

// The interface's one style of dates, the user's locale's, made once: making one per call
// costs more than the formatting. A date alone is the date of a date and time.
const LOCAL_DATE_TIME = new Intl.DateTimeFormat(userLocale(), {
  dateStyle: "medium",
  timeStyle: "short",
});
const LOCAL_DATE = new Intl.DateTimeFormat(userLocale(), { dateStyle: "medium" });
const LOCAL_DAY = new Intl.DateTimeFormat(userLocale(), { month: "short", day: "numeric" });

/** The exact local date and time, in the user's own format ("Mar 12, 2025, 9:30 AM"). */
export const localDateTime = (time: string | Date) => LOCAL_DATE_TIME.format(new Date(time));

/** The local date, without the year when it is the current one: "Mar 12", "Dec 1, 2024" in
 *  American English. */
export function shortDate(iso: string, now: Date = new Date()): string {
  const time = new Date(iso);
  return (time.getFullYear() === now.getFullYear() ? LOCAL_DAY : LOCAL_DATE).format(time);
}

/** Whether a last e-mail is more than `days` days old. */
export function olderThanDays(iso: string, days: number, now: Date = new Date()): boolean {
  return now.getTime() - new Date(iso).getTime() > days * DAY;
}

/** "[Pediatrician] MD" for an e-mail's template, or "" when it had none. */
export function templateLabel(category: string, title: string): string {
  return category === "" && title === "" ? "" : `[${category}] ${title}`.trim();
}
