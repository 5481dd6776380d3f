import { useCallback, useEffect, useRef } from "react";
import { openSheetReader, type SheetReader } from "./sheetReader";

/** The dialog's sheet reader, closed with the dialog so that the back end lets go of the
 *  sheets it read. */
export function useSheetReader(): () => SheetReader {
  const reader = useRef<SheetReader | null>(null);
  const current = useCallback(() => (reader.current ??= openSheetReader()), []);
  useEffect(
    () => () => {
      reader.current?.close();
      reader.current = null;
    },
    [],
  );
  return current;
}
