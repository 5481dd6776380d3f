import { diffWordsWithSpace } from "diff";
import type { MergeContact } from "../../lib/mergeTags";
import { mergedPieces } from "../mergeTemplate";

/**
 * The template text that, merged for `contact`, reads `edited`, written from `template`: what
 * the user left as the template filled it in keeps its tags, so that it is filled in afresh
 * for every other contact; what the user typed or changed goes to everyone as typed. A tag
 * whose value the user changed even in part becomes the text that now stands there.
 */
export function keptText(template: string, contact: MergeContact, edited: string): string {
  const pieces = mergedPieces(template, contact);
  const merged = pieces.map(({ text }) => text).join("");
  // Where each piece starts in the merged text.
  const starts: number[] = [];
  let length = 0;
  for (const { text } of pieces) {
    starts.push(length);
    length += text.length;
  }
  const used = new Set<number>();
  let kept = "";
  let at = 0;
  // By words: a diff by characters would find the letters of a new word in the old one.
  for (const change of diffWordsWithSpace(merged, edited)) {
    if (change.added) {
      kept += change.value;
      continue;
    }
    const end = at + change.value.length;
    if (!change.removed) kept += unchanged(at, end);
    at = end;
  }
  return kept;

  // The template's writing of the merged text from `from` to `to`, which the user left alone.
  function unchanged(from: number, to: number) {
    let text = "";
    pieces.forEach((piece, index) => {
      const start = starts[index];
      const end = start + piece.text.length;
      // A tag with no value here is kept only where nothing was typed beside it: text typed in
      // its place stands for it.
      if (piece.text.length === 0) {
        const inside =
          (from < start && start < to) ||
          (start === from && from === 0) ||
          (start === to && to === length);
        if (inside && !used.has(index)) {
          text += piece.written;
          used.add(index);
        }
        return;
      }
      if (end <= from || start >= to) return;
      if (piece.tag && start >= from && end <= to) {
        text += piece.written;
        return;
      }
      text += piece.text.slice(Math.max(from, start) - start, Math.min(to, end) - start);
    });
    return text;
  }
}
