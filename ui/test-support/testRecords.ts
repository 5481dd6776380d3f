// Small record builders for the unit tests.
import type { Contact, Practice, PracticeWithContacts } from "../api";
import { emptyPractice } from "../api/records";

export function practice(fields: Partial<Practice> = {}): Practice {
  return {
    id: 1,
    ...emptyPractice(),
    ...fields,
  };
}

export function contact(fields: Partial<Contact> = {}): Contact {
  return {
    id: 1,
    practice_id: 1,
    practice_name: "",
    practice_category: "",
    practice_city: "",
    practice_state: "",
    salutation: "",
    first_name: "",
    last_name: "",
    title: "",
    email: "",
    phone: "",
    emailed: false,
    notes: "",
    ...fields,
  };
}

/** A practice with its contacts, each carrying the practice's fields as the back end does. */
export function withContacts(p: Practice, people: Partial<Contact>[]): PracticeWithContacts {
  return {
    practice: p,
    contacts: people.map((fields, index) =>
      contact({
        id: (p.id ?? 0) * 100 + index,
        practice_id: p.id ?? 0,
        practice_name: p.name,
        practice_category: p.category,
        practice_city: p.city,
        practice_state: p.state,
        ...fields,
      }),
    ),
  };
}
