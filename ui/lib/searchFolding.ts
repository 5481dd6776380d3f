// Letters that carry their mark in themselves rather than as a combining one, so that taking
// the marks away leaves them as they are.
const UNMARKED: Record<string, string> = {
  ø: "o",
  ł: "l",
  đ: "d",
  ð: "d",
  þ: "th",
  æ: "ae",
  œ: "oe",
  ß: "ss",
  ı: "i",
};
const UNMARKED_LETTERS = new RegExp(`[${Object.keys(UNMARKED).join("")}]`, "g");
const MARKS = /\p{M}/gu;
const PLAIN = /^[\x20-\x7e]*$/;

/** A text as search compares it: without letter case or accents, so that "angstrom" finds
 *  "Ångström" and "jose" finds "José". Both the texts searched and the search text go
 *  through it, so they always fold alike. */
export function foldForSearch(text: string | null | undefined): string {
  const lower = (text ?? "").toLowerCase();
  // Most names are plain ASCII, which folds to itself; only the rest is decomposed.
  if (PLAIN.test(lower)) return lower;
  return lower
    .normalize("NFD")
    .replace(MARKS, "")
    .replace(UNMARKED_LETTERS, (letter) => UNMARKED[letter]);
}

/**
 * Where `needle` (already folded, not empty) occurs in `text` as search finds it, as
 * [start, end) ranges of `text` itself, so that what matched can be shown in the text as the
 * user wrote it: "angstrom" in "Ångström" is the whole name. Each character is folded on
 * its own; the marks that fold away go with the letter before them.
 */
export function foldedMatches(text: string, needle: string): [number, number][] {
  if (needle === "" || text === "") return [];
  let folded: string;
  // For each unit of the folded text, where its character starts in `text`.
  let starts: number[] | null = null;
  if (PLAIN.test(text)) {
    folded = text.toLowerCase();
  } else {
    folded = "";
    starts = [];
    let at = 0;
    for (const character of text) {
      const part = foldForSearch(character);
      for (let unit = 0; unit < part.length; unit += 1) starts.push(at);
      folded += part;
      at += character.length;
    }
  }
  const startOf = (unit: number) =>
    starts === null ? unit : unit < starts.length ? starts[unit] : text.length;
  const ranges: [number, number][] = [];
  for (let found = folded.indexOf(needle); found !== -1;) {
    const end = found + needle.length;
    ranges.push([startOf(found), startOf(end)]);
    found = folded.indexOf(needle, end);
  }
  return ranges;
}
