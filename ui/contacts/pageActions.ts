import { createContext, useContext } from "react";
import type { Contact, Practice } from "../api";

/** What the rows of both views can ask the contacts page to do. */
export interface ContactsPageActions {
  addContact: (practiceId?: number) => void;
  editContact: (contact: Contact) => void;
  compose: (contact: Contact) => void;
  toggleSent: (contact: Contact) => void;
  deleteContact: (contact: Contact) => void;
  editPractice: (practice: Practice) => void;
  markAll: (practice: Practice, emailed: boolean) => void;
  deletePractice: (practice: Practice) => void;
}

export const PageActionsContext = createContext<ContactsPageActions | null>(null);

export function usePageActions(): ContactsPageActions {
  const actions = useContext(PageActionsContext);
  if (!actions) throw new Error("contact rows need the contacts page around them");
  return actions;
}
