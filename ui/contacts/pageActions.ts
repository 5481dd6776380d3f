import { createContext, useContext } from "react";
import type { ActivityKind, Contact, Practice } from "../api";

/** What the rows of both views can ask the contacts page to do. The writes settle once they
 *  have finished, the read-back of what they touched included, so that a row can refuse a
 *  second press until then. */
export interface ContactsPageActions {
  /** Opens the side panel with everything about the contact and its history. */
  openPanel: (contact: Contact) => void;
  addContact: (practiceId?: number) => void;
  editContact: (contact: Contact) => void;
  compose: (contact: Contact) => void;
  toggleSent: (contact: Contact) => Promise<void>;
  deleteContact: (contact: Contact) => Promise<void>;
  editPractice: (practice: Practice) => void;
  markAll: (practice: Practice, emailed: boolean) => Promise<void>;
  deletePractice: (practice: Practice) => Promise<void>;
  /** Opens the side panel with everything about the practice and its timeline. */
  openPracticePanel: (practice: Practice) => void;
  /** Opens the dialog that logs a visit, call or note at the practice. */
  logActivity: (practice: Practice, kind: ActivityKind) => void;
}

export const PageActionsContext = createContext<ContactsPageActions | null>(null);

export function usePageActions(): ContactsPageActions {
  const actions = useContext(PageActionsContext);
  if (!actions) throw new Error("contact rows need the contacts page around them");
  return actions;
}
