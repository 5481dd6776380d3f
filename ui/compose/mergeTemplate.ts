import { MERGE_TAGS, SENDER_PLACEHOLDERS, type MergeContact } from "../lib/mergeTags";

const valueOf = new Map(MERGE_TAGS.map(({ name, value }) => [name, value]));

const TAG = /\{\{([A-Za-z0-9_]+)\}\}/g;

/** The names of the tags written in `text`, known or not, in order. */
export const tagsIn = (text: string) => [...text.matchAll(TAG)].map((match) => match[1]);

/** The value of the tag `name` for a contact; undefined for a tag the merge does not know. */
export const tagValue = (name: string, contact: MergeContact) => valueOf.get(name)?.(contact);

const escaped = (text: string) => text.replace(/[[\]]/g, "\\$&");
// A tag or a placeholder of the default templates, found in the same pass.
const TAG_OR_PLACEHOLDER = new RegExp(
  `${TAG.source}|${Object.keys(SENDER_PLACEHOLDERS).map(escaped).join("|")}`,
  "g",
);

/** Replaces the known tags in one left-to-right pass. Values go in literally (a value that
 *  looks like a tag stays as it is); unknown tags and stray braces are kept as written. A
 *  placeholder such as "[Your Name]" takes the user's detail when it is set. */
export function mergeTemplate(template: string, contact: MergeContact): string {
  return template.replace(TAG_OR_PLACEHOLDER, (found, name: string | undefined) => {
    if (name !== undefined) return tagValue(name, contact) ?? found;
    return contact.sender?.[SENDER_PLACEHOLDERS[found]] || found;
  });
}

/** A piece of a merged text: what it reads and what the template wrote there (the same text,
 *  or the tag that a value came from). */
export interface MergedPiece {
  text: string;
  written: string;
  tag: boolean;
}

/** The merge of `template`, piece by piece, in order. */
export function mergedPieces(template: string, contact: MergeContact): MergedPiece[] {
  const pieces: MergedPiece[] = [];
  let from = 0;
  for (const match of template.matchAll(TAG)) {
    const value = tagValue(match[1], contact);
    if (value === undefined) continue;
    if (match.index > from) {
      const text = template.slice(from, match.index);
      pieces.push({ text, written: text, tag: false });
    }
    pieces.push({ text: value, written: match[0], tag: true });
    from = match.index + match[0].length;
  }
  if (from < template.length) {
    const text = template.slice(from);
    pieces.push({ text, written: text, tag: false });
  }
  return pieces;
}
