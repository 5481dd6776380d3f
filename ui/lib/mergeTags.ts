import type { Contact, SenderProfile } from "../api";
import { fullName } from "./fullName";

/** The contact as the merge sees it: a loaded contact plus its practice's phone, which the
 *  contact record itself does not carry, and the user's own details the letter signs with. */
export type MergeContact = Partial<Contact> & {
  practice_phone?: string | null;
  sender?: SenderProfile | null;
};

export interface MergeTag {
  name: string;
  value: (contact: MergeContact) => string;
  /** Listed for reference in the composer. */
  inComposer: boolean;
  /** Offered on the templates page, in its reference panel and as insert buttons. */
  inTemplates: boolean;
  /** Filled from the user's own details, not from the contact. */
  fromSender?: boolean;
}

const text = (value: string | null | undefined) => value ?? "";

function mergeFullName(contact: MergeContact) {
  return fullName({
    salutation: text(contact.salutation),
    first_name: text(contact.first_name),
    last_name: text(contact.last_name),
  });
}

/** Every tag the merge knows, in the order both screens list the ones they show. */
export const MERGE_TAGS: readonly MergeTag[] = [
  { name: "name", value: mergeFullName, inComposer: true, inTemplates: false },
  { name: "salutation", value: (c) => text(c.salutation), inComposer: false, inTemplates: true },
  { name: "first_name", value: (c) => text(c.first_name), inComposer: true, inTemplates: true },
  { name: "last_name", value: (c) => text(c.last_name), inComposer: true, inTemplates: true },
  { name: "full_name", value: mergeFullName, inComposer: false, inTemplates: true },
  { name: "title", value: (c) => text(c.title), inComposer: true, inTemplates: true },
  { name: "email", value: (c) => text(c.email), inComposer: false, inTemplates: false },
  { name: "phone", value: (c) => text(c.phone), inComposer: false, inTemplates: false },
  {
    name: "practice_name",
    value: (c) => text(c.practice_name),
    inComposer: true,
    inTemplates: true,
  },
  {
    name: "practice_city",
    value: (c) => text(c.practice_city),
    inComposer: true,
    inTemplates: true,
  },
  {
    name: "practice_state",
    value: (c) => text(c.practice_state),
    inComposer: false,
    inTemplates: true,
  },
  {
    name: "practice_phone",
    value: (c) => text(c.practice_phone),
    inComposer: true,
    inTemplates: true,
  },
  {
    name: "category",
    value: (c) => text(c.practice_category),
    inComposer: true,
    inTemplates: true,
  },
  ...(
    [
      ["my_name", "name"],
      ["my_company", "company"],
      ["my_phone", "phone"],
      ["signature", "signature"],
    ] as const
  ).map(([name, detail]) => ({
    name,
    value: (c: MergeContact) => text(c.sender?.[detail]),
    inComposer: true,
    inTemplates: true,
    fromSender: true,
  })),
];

/** The placeholders the default templates were written with, each filled from the user's
 *  details once that detail is set, and left for hand editing while it is not. */
export const SENDER_PLACEHOLDERS: Readonly<Record<string, keyof SenderProfile>> = {
  "[Your Name]": "name",
  "[Your Company]": "company",
};

/** A tag as it is written in a template. */
const writtenTag = (name: string) => `{{${name}}}`;

const writtenWhere = (shown: (tag: MergeTag) => boolean) =>
  MERGE_TAGS.filter(shown).map(({ name }) => writtenTag(name));

export const COMPOSER_TAGS = writtenWhere((tag) => tag.inComposer);
export const TEMPLATE_TAGS = writtenWhere((tag) => tag.inTemplates);
