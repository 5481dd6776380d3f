import { useCallback, useState } from "react";
import { FOLLOW_UP_DAYS_KEY, parseDays, storedFollowUpDays } from "./followUpDays";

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
      window.localStorage.setItem(FOLLOW_UP_DAYS_KEY, String(parsed));
    } catch {
      // Not remembered; the filter still uses it for this run.
    }
  }, []);

  return { days, text, valid: parseDays(text) !== null, onText };
}
