// Natural order ("Clinic 9" before "Clinic 10") as a text that sorts by plain comparison, so
// that a sort of many rows compares ready-made keys instead of scanning both texts for runs
// of digits at every comparison.

// Code units no lower than any a text holds mark what follows: the end of a run of other
// characters, such a run, and a run of digits, which comes after one of other characters.
const RUN_END = "\u0000";
const OTHER_RUN = "\u0001";
const DIGIT_RUN = "\u0002";

const isDigit = (code: number) => code >= 48 && code <= 57;

/**
 * The key of `text` in TanStack Table's natural order: runs of other characters compare code
 * unit by code unit, a shorter run first when it begins the longer; a run of digits comes
 * after one of other characters and compares by its value, leading zeros aside (very long
 * numbers compare exactly); the text with fewer runs comes first when all of its runs match.
 */
export function naturalKey(text: string): string {
  let key = "";
  let start = 0;
  while (start < text.length) {
    const digits = isDigit(text.charCodeAt(start));
    let end = start + 1;
    while (end < text.length && isDigit(text.charCodeAt(end)) === digits) end += 1;
    if (digits) {
      let significant = start;
      while (significant < end && text.charCodeAt(significant) === 48) significant += 1;
      key += DIGIT_RUN + String.fromCharCode(end - significant) + text.slice(significant, end);
    } else {
      key += OTHER_RUN + text.slice(start, end) + RUN_END;
    }
    start = end;
  }
  return key;
}
