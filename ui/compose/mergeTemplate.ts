import { MERGE_TAGS, type MergeContact } from "../lib/mergeTags";

const valueOf = new Map(MERGE_TAGS.map(({ name, value }) => [name, value]));

const TAG = /\{\{([A-Za-z0-9_]+)\}\}/g;

/** Replaces the known tags in one left-to-right pass. Values go in literally (a value that
 *  looks like a tag stays as it is); unknown tags and stray braces are kept as written. */
export function mergeTemplate(template: string, contact: MergeContact): string {
  return template.replace(TAG, (tag, name: string) => valueOf.get(name)?.(contact) ?? tag);
}
