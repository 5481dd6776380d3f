import { useCallback, useRef, useState } from "react";

/**
 * Guards an action that writes or hands something on (a save, an import, a message for the
 * mail client) against a second press while the first is still under way. `run` starts the
 * action unless it is already running, and settles when it has; `busy` says whether it is
 * running, for the button to show. A ref holds the truth as well as the state: two presses
 * can arrive before the state change is drawn. The action reports its own failures; after one
 * the next press runs it again.
 */
export function useSubmitOnce<Args extends unknown[]>(
  action: (...args: Args) => Promise<unknown> | unknown,
) {
  const running = useRef(false);
  const [busy, setBusy] = useState(false);

  const run = useCallback(
    async (...args: Args) => {
      if (running.current) return;
      running.current = true;
      setBusy(true);
      try {
        await action(...args);
      } finally {
        running.current = false;
        setBusy(false);
      }
    },
    [action],
  );

  return { run, busy };
}
