// The "Follow-up due" filter's number of days as stored between starts, with no React in it:
// the program's start asks for the frame's figures with it before the interface has loaded.

export const FOLLOW_UP_DAYS_KEY = "quorvel.followUpDays";
const DEFAULT_FOLLOW_UP_DAYS = 30;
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
    const stored = parseDays(window.localStorage.getItem(FOLLOW_UP_DAYS_KEY) ?? "");
    return stored ?? DEFAULT_FOLLOW_UP_DAYS;
  } catch {
    return DEFAULT_FOLLOW_UP_DAYS; // storage switched off: the default each start
  }
}
