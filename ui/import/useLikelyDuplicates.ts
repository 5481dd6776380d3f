import { useEffect, useState } from "react";
import type { ImportDuplicates } from "../api";
import { selectedSheets } from "./selection";
import type { SheetEntry, SheetReader } from "./sheetReader";

/**
 * How many of the practices and contacts the ticked sheets would add are likely duplicates of
 * stored records, worked out again whenever the ticks change; null until known (or when the
 * count failed: the import works without it).
 */
export function useLikelyDuplicates(
  entries: SheetEntry[],
  reader: () => SheetReader,
  shown: boolean,
): ImportDuplicates | null {
  const [counts, setCounts] = useState<ImportDuplicates | null>(null);
  const ticked = selectedSheets(entries).join();

  useEffect(() => {
    if (!shown || ticked === "") return;
    let current = true;
    (async () => {
      const answer = await reader().likelyDuplicates(ticked.split(",").map(Number));
      if (current) setCounts(answer);
    })().catch((error: unknown) => console.warn("count_preview_duplicates", error));
    return () => {
      current = false;
      setCounts(null);
    };
  }, [shown, ticked, reader]);

  return counts;
}
