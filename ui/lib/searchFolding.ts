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
