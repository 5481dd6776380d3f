import type { Contact } from "../api";
import { fullName } from "./fullName";

/** The contact as the merge sees it: a loaded contact plus its practice's phone, which the
 *  contact record itself does not carry. */
export type MergeContact = Partial<Contact> & { practice_phone?: string | null };

const text = (value: string | null | undefined) => value ?? "";

const tagValues: Record<string, (contact: MergeContact) => string> = {
  name: (c) => mergeFullName(c),
  full_name: (c) => mergeFullName(c),
  first_name: (c) => text(c.first_name),
  last_name: (c) => text(c.last_name),
  salutation: (c) => text(c.salutation),
  title: (c) => text(c.title),
  email: (c) => text(c.email),
  phone: (c) => text(c.phone),
  practice_name: (c) => text(c.practice_name),
  practice_city: (c) => text(c.practice_city),
  practice_state: (c) => text(c.practice_state),
  practice_phone: (c) => text(c.practice_phone),
  category: (c) => text(c.practice_category),
};

function mergeFullName(contact: MergeContact) {
  return fullName({
    salutation: text(contact.salutation),
    first_name: text(contact.first_name),
    last_name: text(contact.last_name),
  });
}

const TAG = /\{\{([A-Za-z0-9_]+)\}\}/g;

/** Replaces the known tags in one left-to-right pass. Values go in literally (a value that
 *  looks like a tag stays as it is); unknown tags and stray braces are kept as written. */
export function mergeTemplate(template: string, contact: MergeContact): string {
  return template.replace(TAG, (tag, name: string) =>
    Object.hasOwn(tagValues, name) ? tagValues[name](contact) : tag,
  );
}
