// Small record builders for the unit tests.
import type { Contact, Practice, PracticeWithContacts } from "../api";
import { contactFieldsOfPractice, emptyContact, emptyPractice } from "../api/records";

export function practice(fields: Partial<Practice> = {}): Practice {
  return {
    id: 1,
    ...emptyPractice(),
    ...fields,
  };
}

export function contact(fields: Partial<Contact> = {}): Contact {
  return {
    ...emptyContact(),
    id: 1,
    practice_id: 1,
    ...contactFieldsOfPractice(emptyPractice()),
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
        ...contactFieldsOfPractice(p),
        ...fields,
      }),
    ),
  };
}
