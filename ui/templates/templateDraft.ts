import type { Template } from "../api";

/** The merge tags the page offers, in the order of the reference panel and the insert buttons. */
export const INSERT_TAGS = [
  "{{salutation}}",
  "{{first_name}}",
  "{{last_name}}",
  "{{full_name}}",
  "{{title}}",
  "{{practice_name}}",
  "{{practice_city}}",
  "{{practice_state}}",
  "{{practice_phone}}",
  "{{category}}",
] as const;

/** What "New Template" opens: every text empty and no id, so saving inserts a new row. */
export function newTemplate(): Template {
  return { category: "", title: "", subject: "", body: "" };
}

/** The composer finds a template by these two keys, so one without them is useless. */
export function hasCategoryAndTitle(template: Template): boolean {
  return template.category.trim() !== "" && template.title.trim() !== "";
}

/** Tags always go to the very end of the body, whatever the cursor position. */
export function withTagAppended(template: Template, tag: string): Template {
  return { ...template, body: template.body + tag };
}

export function deleteQuestion(template: Template): string {
  return `Delete template for [${template.category}] ${template.title}?`;
}
