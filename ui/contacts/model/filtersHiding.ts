// Whether the page's filters keep a contact out of the view it shows, and which of them do:
// a contact added under a filter would otherwise vanish the moment it is saved.
import type { Contact, PracticeWithContacts } from "../../api";
import {
  contactSearchTexts,
  filterContacts,
  filterPractices,
  practiceSearchTexts,
  sentContactsOf,
  type CategoryFilter,
  type SentFilter,
} from "./contactLists";
import type { FollowUp } from "../../lib/followUp";

export interface PageFilters {
  grouped: boolean;
  category: CategoryFilter;
  sent: SentFilter;
  search: string;
  followUp: FollowUp;
}

export interface HidingFilters {
  category: boolean;
  sent: boolean;
  search: boolean;
}

/** Whether the view lists the contact, `entry` being its practice with all its contacts. */
function listed(contact: Contact, entry: PracticeWithContacts, filters: PageFilters): boolean {
  const { category, sent, search, followUp } = filters;
  if (!filters.grouped) {
    return (
      filterContacts(
        [contact],
        category,
        sent,
        search,
        () => contactSearchTexts([contact]),
        followUp,
      ).length === 1
    );
  }
  const searched = filterPractices([entry], category, search, () => practiceSearchTexts([entry]));
  return (
    searched.length === 1 &&
    (sentContactsOf(searched, sent, followUp)?.get(entry)?.includes(contact) ?? true)
  );
}

/** The filters that, each on its own, keep the contact out of view; null when it is shown.
 *  The filters all have to let a contact through, so clearing these shows it. */
export function filtersHiding(
  contact: Contact,
  entry: PracticeWithContacts,
  filters: PageFilters,
): HidingFilters | null {
  if (listed(contact, entry, filters)) return null;
  const alone = (only: Partial<PageFilters>) =>
    !listed(contact, entry, { ...filters, category: null, sent: "All", search: "", ...only });
  return {
    category: alone({ category: filters.category }),
    sent: alone({ sent: filters.sent }),
    search: alone({ search: filters.search }),
  };
}
