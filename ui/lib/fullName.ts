import type { Contact } from "../api";

/** Salutation, first and last name, empty parts left out, joined by single spaces. */
export function fullName(contact: Pick<Contact, "salutation" | "first_name" | "last_name">) {
  return [contact.salutation, contact.first_name, contact.last_name]
    .filter((part) => part !== "")
    .join(" ");
}
