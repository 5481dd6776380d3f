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
