import type { Contact } from "../api";
import { olderThanDays } from "./emailedTimes";
import { hasEmail } from "./emailAddress";

/** Who is due for another e-mail: contacts with an address whose last e-mail is older than
 *  `days`. Contacts never e-mailed are not due; they are "Unsent". */
export interface FollowUp {
  days: number;
  now: Date;
}

export const followUpDue = (contact: Contact, { days, now }: FollowUp) =>
  hasEmail(contact) &&
  contact.last_emailed_at != null &&
  olderThanDays(contact.last_emailed_at, days, now);

/** The time before which a last e-mail makes a contact due, as the back end takes it
 *  ("2026-12-04T10:00:00Z"): the same rule as `followUpDue`. */
export const followUpCutOff = ({ days, now }: FollowUp) =>
  new Date(now.getTime() - days * 24 * 60 * 60 * 1000).toISOString().slice(0, 19) + "Z";
