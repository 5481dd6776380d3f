// What the search found, marked in the texts of both views as the user wrote them.
import { createContext, useContext } from "react";
import { foldedMatches } from "../../lib/searchFolding";

/** The search text, folded as search compares it; "" when nothing is searched for. */
export const SearchedTextContext = createContext("");

/** A text with each place the search found marked. */
export function Highlight({ text }: { text: string }) {
  const needle = useContext(SearchedTextContext);
  const ranges = foldedMatches(text, needle);
  if (ranges.length === 0) return text;
  const parts = [];
  let at = 0;
  for (const [start, end] of ranges) {
    if (start > at) parts.push(text.slice(at, start));
    parts.push(
      <mark key={start} className="rounded-[2px] bg-accent/25 text-inherit">
        {text.slice(start, end)}
      </mark>,
    );
    at = end;
  }
  if (at < text.length) parts.push(text.slice(at));
  return <>{parts}</>;
}
