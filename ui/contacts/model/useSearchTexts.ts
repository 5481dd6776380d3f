import { useCallback, useEffect, useState } from "react";
import { whenIdleAfterPaint } from "../../lib/afterPaint";
import type { SearchTexts } from "./contactLists";

/**
 * The search texts of a loaded list, built once per load. They are prepared in the page's
 * idle time once the list has been painted, so showing the data never waits for them, and
 * built at once if a search comes sooner.
 */
export function useSearchTexts<T>(
  list: readonly T[],
  build: (list: readonly T[]) => SearchTexts,
  inUse: boolean,
): () => SearchTexts {
  const [built] = useState(() => new WeakMap<readonly T[], SearchTexts>());

  const searchTexts = useCallback(() => {
    let texts = built.get(list);
    if (!texts) {
      texts = build(list);
      built.set(list, texts);
    }
    return texts;
  }, [built, list, build]);

  useEffect(() => (inUse ? whenIdleAfterPaint(searchTexts) : undefined), [inUse, searchTexts]);

  return searchTexts;
}
