import type { Template } from "../api";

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
