import type { Contact, Practice } from "../api";

export type PracticeMode = "existing" | "new";

/** The contact's own fields as the editor holds them. */
export type ContactFields = Pick<
  Contact,
  "salutation" | "first_name" | "last_name" | "title" | "email" | "phone" | "notes"
>;

export function contactFields(contact: Contact | undefined): ContactFields {
  return {
    salutation: contact?.salutation ?? "",
    first_name: contact?.first_name ?? "",
    last_name: contact?.last_name ?? "",
    title: contact?.title ?? "",
    email: contact?.email ?? "",
    phone: contact?.phone ?? "",
    notes: contact?.notes ?? "",
  };
}

export interface SaveRuleInput {
  first_name: string;
  last_name: string;
  mode: PracticeMode;
  chosenPracticeId: number;
  newPracticeName: string;
}

/** One of the two names is enough; the practice must be chosen or named. */
export function canSaveContact(input: SaveRuleInput): boolean {
  const named = input.first_name.trim() !== "" || input.last_name.trim() !== "";
  const practiceGiven =
    input.mode === "existing" ? input.chosenPracticeId > 0 : input.newPracticeName.trim() !== "";
  return named && practiceGiven;
}

/** The practice's name, with " · city, state" only when the city is set. */
export function practiceChoiceLabel(practice: Pick<Practice, "name" | "city" | "state">): string {
  return practice.city === ""
    ? practice.name
    : `${practice.name} · ${practice.city}, ${practice.state}`;
}

/** The record handed to the page: exactly the contact's own keys, texts as typed, the
 *  identifier only when editing, `emailed` kept from the edited contact. */
export function contactRecord(
  edited: Contact | undefined,
  practiceId: number,
  fields: ContactFields,
): Contact {
  const id = edited?.id;
  return {
    ...(id != null ? { id } : {}),
    practice_id: practiceId,
    salutation: fields.salutation,
    first_name: fields.first_name,
    last_name: fields.last_name,
    title: fields.title,
    email: fields.email,
    phone: fields.phone,
    notes: fields.notes,
    emailed: edited?.emailed ?? false,
  };
}

/** Adds a just-created practice to the choice list where a fresh load would place it. */
export function withPractice(choices: Practice[], practice: Practice): Practice[] {
  const at = choices.findIndex((p) => p.name > practice.name);
  return at < 0
    ? [...choices, practice]
    : [...choices.slice(0, at), practice, ...choices.slice(at)];
}
