// How a person's name cell becomes first name, last name and title. The two sheet layouts
// split names the same way but look for a trailing title word differently.

export interface PersonName {
  first_name: string;
  last_name: string;
  title: string;
}

/** Title words tried in this order; the title is written as the list writes it. */
export const SPLIT_LAYOUT_TITLE_WORDS = [
  "MD",
  "DO",
  "NP",
  "PA",
  "RN",
  "OM",
  "MS",
  "CPNP",
  "APRN",
  "PhD",
] as const;
export const STACKED_LAYOUT_TITLE_WORDS = SPLIT_LAYOUT_TITLE_WORDS.slice(0, 9);

/** The words of the part before the first comma. */
function wordsBeforeComma(text: string): string[] {
  const part = text.split(",")[0].trim();
  return part === "" ? [] : part.split(/\s+/);
}

function endsWithIgnoringCase(text: string, suffix: string): boolean {
  return text.toLowerCase().endsWith(suffix.toLowerCase());
}

/** Removes `word` from the end of `text` only where it stands as a word of its own, so a
 *  surname such as "Adams" keeps its letters when the title found was "MS". */
function withoutTrailingWord(text: string, word: string): string {
  const rest = text.slice(0, -word.length);
  const standsAlone = endsWithIgnoringCase(text, word) && (rest === "" || /\s$/.test(rest));
  return (standsAlone ? rest : text).trim();
}

/** Split-column layout: `nameText` is the contact's name cell, `titleText` its title cell. */
export function splitLayoutName(nameText: string, titleText: string): PersonName {
  const words = wordsBeforeComma(nameText);
  const first = words.length >= 2 ? words.slice(0, -1).join(" ") : nameText;
  const last = words.length >= 2 ? words[words.length - 1] : "";
  if (titleText !== "") return { first_name: first, last_name: last, title: titleText };

  const lowerFirst = first.toLowerCase();
  const lowerLast = last.toLowerCase();
  const word = SPLIT_LAYOUT_TITLE_WORDS.find((candidate) => {
    const lower = candidate.toLowerCase();
    return lowerLast === lower || lowerFirst.endsWith(` ${lower}`);
  });
  if (word === undefined) return { first_name: first, last_name: last, title: "" };
  return {
    first_name: withoutTrailingWord(first, word),
    last_name: withoutTrailingWord(last, word),
    title: word,
  };
}

/** Stacked layout: only a last word that is a title word counts; the names then move over. */
export function stackedLayoutName(nameText: string, titleText: string): PersonName {
  const words = wordsBeforeComma(nameText);
  const first = words.length >= 2 ? words.slice(0, -1).join(" ") : words.join(" ");
  const last = words.length >= 2 ? words[words.length - 1] : "";
  if (titleText !== "") return { first_name: first, last_name: last, title: titleText };

  const lowerLast = last.toLowerCase();
  const word = STACKED_LAYOUT_TITLE_WORDS.find(
    (candidate) => candidate.toLowerCase() === lowerLast,
  );
  if (word === undefined) return { first_name: first, last_name: last, title: "" };
  return {
    first_name: words.slice(0, -2).join(" "),
    last_name: words[words.length - 2],
    title: word,
  };
}
