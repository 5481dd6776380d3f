import { useCallback, useEffect, useRef } from "react";
import { openSheetReader, type SheetReader } from "./sheetReader";

/** The dialog's sheet reader: started when the dialog opens, so that its worker is ready by
 *  the time a file is chosen, and stopped with the dialog, with the sheets it holds. */
export function useSheetReader(): () => SheetReader {
  const reader = useRef<SheetReader | null>(null);
  const current = useCallback(() => (reader.current ??= openSheetReader()), []);
  useEffect(() => {
    current();
    return () => {
      reader.current?.close();
      reader.current = null;
    };
  }, [current]);
  return current;
}
