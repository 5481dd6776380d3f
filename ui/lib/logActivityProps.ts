// What passes between a page and the log dialog, which the pages are handed by the entry point.
import type { ActivityKind, Contact, Practice } from "../api";
import type { ShowToast } from "./toast";

export interface LogActivityProps {
  practice: Practice;
  /** The practice's contacts, any of whom can be ticked as seen or spoken to. */
  contacts: Contact[];
  kind: ActivityKind;
  showToast: ShowToast;
  onClose: () => void;
  /** After the activity was stored; the dialog has closed itself by then. The Contacts page
   *  needs none: its lists hold no activity, and its call plans are read again after every
   *  write. */
  onLogged?: () => void;
}

/** The words of each kind of activity: the dialog's title and action, its notifications. */
export const ACTIVITY_WORDS: Record<ActivityKind, { action: string; done: string }> = {
  visit: { action: "Log visit", done: "Visit logged" },
  call: { action: "Log call", done: "Call logged" },
  note: { action: "Add note", done: "Note added" },
};
