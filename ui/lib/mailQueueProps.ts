import type { Contact, Template } from "../api";
import type { ShowToast } from "./toast";

/** What the contacts page hands the mail queue (its "E-mail the N shown" button, the offer to
 *  continue a run, and the run's dialogs): the page and the composer are separate features,
 *  and this is the whole of what passes between them. */
export interface MailQueueProps {
  /** The contacts the page shows, in its order; worked out when a run is started. */
  shown: () => Contact[];
  shownCount: number;
  /** Contacts picked elsewhere on the page (a selection) to start a run of; each new object
   *  opens the start dialog once. */
  request?: { contacts: Contact[] } | null;
  templates: Template[];
  /** The "Follow-up due" days: contacts e-mailed within them are left out unless asked for. */
  followUpDays: number;
  practicePhone: (contact: Contact) => string;
  showToast: ShowToast;
  /** The run changed contacts (letters sent): the page reloads its lists. */
  onChanged: () => void;
  onOpenContact: (contactId: number) => void;
}
