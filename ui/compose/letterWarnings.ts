import type { Template } from "../api";
import { MERGE_TAGS, type MergeContact } from "../lib/mergeTags";
import { tagsIn, tagValue } from "./mergeTemplate";

// Tags whose value is the user's, not the contact's: an empty one is theirs to fill in.
const SENDER_TAGS = new Set(MERGE_TAGS.filter((tag) => tag.fromSender).map((tag) => tag.name));

/**
 * What a letter would send that the user may not mean, one line each: a tag of `template`
 * whose value is empty for this contact ("Hi Dr. ,"), and a tag the merge does not know, which
 * goes out as written ({{firstname}}). None for a letter without either; without a template,
 * only the unknown tags.
 */
export function letterWarnings(
  template: Template | undefined,
  message: { subject: string; body: string },
  contact: MergeContact,
): string[] {
  const empty = template
    ? tagsIn(`${template.subject}\n${template.body}`).filter(
        (name) => tagValue(name, contact) === "",
      )
    : [];
  const unknown = tagsIn(`${message.subject}\n${message.body}`).filter(
    (name) => tagValue(name, contact) === undefined,
  );
  return [
    ...new Set(
      empty.map((name) =>
        SENDER_TAGS.has(name)
          ? `{{${name}}} is empty: fill in Your details`
          : `{{${name}}} is empty for this contact`,
      ),
    ),
    ...new Set(unknown.map((name) => `{{${name}}} is not a merge tag and goes out as written`)),
  ];
}
