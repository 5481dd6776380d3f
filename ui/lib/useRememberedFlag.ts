import { useCallback, useState } from "react";

function stored(key: string): boolean {
  try {
    return window.localStorage.getItem(key) === "true";
  } catch {
    return false; // storage switched off: off at each start
  }
}

/** A yes/no choice of the user's (the sidebar hidden) that outlives the page: off until set. */
export function useRememberedFlag(key: string): [boolean, (on: boolean) => void] {
  const [on, setOn] = useState(() => stored(key));
  const set = useCallback(
    (next: boolean) => {
      setOn(next);
      try {
        window.localStorage.setItem(key, String(next));
      } catch {
        // Not remembered; the choice holds for this run.
      }
    },
    [key],
  );
  return [on, set];
}
