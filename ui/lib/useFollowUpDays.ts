import { useCallback, useState } from "react";

const STORAGE_KEY = "quorvel.followUpDays";
export const DEFAULT_FOLLOW_UP_DAYS = 30;
const MAX_DAYS = 3650;

/** The days typed, or null when the text is no whole number from 0 to ten years. */
export function parseDays(text: string): number | null {
  if (!/^\s*\d+\s*$/.test(text)) return null;
  const days = Number(text);
  return days <= MAX_DAYS ? days : null;
}

/** The days the user last set, or the default. */
export function storedFollowUpDays(): number {
  try {
    const stored = parseDays(window.localStorage.getItem(STORAGE_KEY) ?? "");
    return stored ?? DEFAULT_FOLLOW_UP_DAYS;
  } catch {
    return DEFAULT_FOLLOW_UP_DAYS; // storage switched off: the default each start
  }
}

/**
 * The "Follow-up due" filter's number of days, remembered between starts. The field shows
 * what is typed; the filter keeps the last valid number while the text is not one.
 */
export function useFollowUpDays() {
  const [days, setDays] = useState(storedFollowUpDays);
  const [text, setText] = useState(() => String(days));

  const onText = useCallback((typed: string) => {
    setText(typed);
    const parsed = parseDays(typed);
    if (parsed === null) return;
    setDays(parsed);
    try {
      window.localStorage.setItem(STORAGE_KEY, String(parsed));
    } catch {
      // Not remembered; the filter still uses it for this run.
    }
  }, []);

  return { days, text, valid: parseDays(text) !== null, onText };
}
