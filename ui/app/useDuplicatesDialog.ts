import { useCallback, useEffect, useState } from "react";
import { onMenuCommand } from "../api";

/**
 * The "Find duplicates" dialog's state, opened from the File menu and the Contacts page; each
 * merge and undo in it changes `generation`, so that the page behind loads again.
 */
export function useDuplicatesDialog() {
  const [open, setOpen] = useState(false);
  const [generation, setGeneration] = useState(0);

  useEffect(
    () =>
      onMenuCommand((command) => {
        if (command === "find-duplicates") setOpen(true);
      }),
    [],
  );

  return {
    open,
    show: useCallback(() => setOpen(true), []),
    close: useCallback(() => setOpen(false), []),
    changed: useCallback(() => setGeneration((n) => n + 1), []),
    generation,
  };
}
