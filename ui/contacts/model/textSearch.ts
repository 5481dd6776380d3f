// Finding a search text in every row of a long list within a keystroke's time.

// Joins a row's texts. The search box drops line breaks from what is typed; a search text
// that holds one anyway is looked for in each text alone, so none matches across two.
const FIELD_BREAK = "\n";

// The searches remembered for narrowing and for Backspace, newest last.
const REMEMBERED = 16;

// A row's texts joined, kept while the row is: rows kept from one list to the next (the
// records a write did not touch) are not joined again.
const joined = new WeakMap<readonly string[], string>();

function joinedTexts(texts: readonly string[]): string {
  let text = joined.get(texts);
  if (text === undefined) {
    text = texts.join(FIELD_BREAK);
    joined.set(texts, text);
  }
  return text;
}

/**
 * The lower-cased texts of each row of a list, joined, with the rows that recent search
 * texts found. A longer text is looked for only in the rows a text it contains found, and
 * a text searched for a moment ago (as after Backspace) is answered at once.
 */
export class TextSearch {
  private readonly rows: readonly (readonly string[])[];
  private readonly texts: readonly string[];
  private readonly found = new Map<string, Uint8Array>();

  constructor(rows: readonly (readonly string[])[]) {
    this.rows = rows;
    this.texts = rows.map(joinedTexts);
  }

  /** For each row, 1 when it holds `needle` (already lower-cased, not empty), else 0. */
  hits(needle: string): Uint8Array {
    const known = this.found.get(needle);
    if (known) {
      // Newest again, so that it is kept longest.
      this.found.delete(needle);
      this.found.set(needle, known);
      return known;
    }
    let within: Uint8Array | undefined;
    let withinLength = 0;
    for (const [text, rows] of this.found) {
      if (text.length > withinLength && needle.includes(text)) {
        within = rows;
        withinLength = text.length;
      }
    }
    const { texts } = this;
    // Within a line break the needle is looked for in each text alone; otherwise the loop
    // holds no call but the search itself, as it runs over every row at a keystroke.
    const whole = !needle.includes(FIELD_BREAK);
    const rows = new Uint8Array(texts.length);
    for (let index = 0; index < texts.length; index += 1) {
      if (within !== undefined && within[index] === 0) continue;
      if (
        whole ? texts[index].includes(needle) : this.rows[index].some((t) => t.includes(needle))
      ) {
        rows[index] = 1;
      }
    }
    this.found.set(needle, rows);
    if (this.found.size > REMEMBERED) this.found.delete(this.found.keys().next().value!);
    return rows;
  }
}
