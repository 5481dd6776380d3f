import { useEffect, useState } from "react";
import { selectedSheets } from "./selection";
import type { SheetEntry } from "./sheetReader";

/**
 * The back end's answer about the ticked sheets, asked again whenever the ticks change or
 * `revision` does (a sheet is read another way); null
 * until known, and when asking failed (the failure goes to the console under `label`: the
 * import works without the answer).
 */
export function useTickedSheetsAnswer<T>(
  entries: SheetEntry[],
  shown: boolean,
  ask: (sheets: number[]) => Promise<T>,
  label: string,
  revision: number,
): T | null {
  const [answer, setAnswer] = useState<T | null>(null);
  const ticked = selectedSheets(entries).join();

  useEffect(() => {
    if (!shown || ticked === "") return;
    let current = true;
    (async () => {
      const told = await ask(ticked.split(",").map(Number));
      if (current) setAnswer(told);
    })().catch((error: unknown) => console.warn(label, error));
    return () => {
      current = false;
      setAnswer(null);
    };
  }, [shown, ticked, ask, label, revision]);

  return answer;
}
