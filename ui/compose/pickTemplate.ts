import type { Contact, Template } from "../api";

const folded = (value: string | null | undefined) => (value ?? "").toLowerCase();

/** Whether `template` is made for the contact: its category and title, letter case aside. */
export const fitsContact = (
  template: Template,
  contact: Pick<Contact, "title" | "practice_category">,
) =>
  folded(template.category) === folded(contact.practice_category) &&
  folded(template.title) === folded(contact.title);

/** The template that fits the contact best: same category and title, else the category's
 *  first, else the first of all; none when there are no templates. Letter case is ignored,
 *  spaces are not. */
export function pickTemplate(
  templates: Template[],
  contact: Pick<Contact, "title" | "practice_category">,
): Template | undefined {
  const category = folded(contact.practice_category);
  const inCategory = (t: Template) => folded(t.category) === category;
  return (
    templates.find((t) => fitsContact(t, contact)) ?? templates.find(inCategory) ?? templates[0]
  );
}
