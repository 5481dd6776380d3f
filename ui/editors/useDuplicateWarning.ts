import { useState } from "react";
import type { DuplicateGroup } from "../api";

interface Warned<R> {
  /** The record as it was when the user was warned: a second Save of it goes ahead. */
  asked: string;
  stored: R;
  text: string;
}

/**
 * The editors' warning of a record that would duplicate a stored one. It never blocks the
 * save: the first Save of a duplicate warns instead of saving, and a second Save of the same
 * record, or "Save anyway", saves it. A failed check lets the save go ahead.
 */
export function useDuplicateWarning<R>(
  find: (record: R) => Promise<DuplicateGroup<R>>,
  warning: (stored: R) => string,
) {
  const [warned, setWarned] = useState<Warned<R> | null>(null);

  /** Whether the save of `record` may go on now. */
  async function mayGoOn(record: R): Promise<boolean> {
    const asked = JSON.stringify(record);
    if (warned?.asked === asked) return true;
    let group: DuplicateGroup<R>;
    try {
      group = await find(record);
    } catch (error) {
      console.error("Duplicate check failed:", error);
      return true;
    }
    const stored = group.records[0];
    if (stored === undefined) {
      setWarned(null);
      return true;
    }
    setWarned({ asked, stored, text: warning(stored) });
    return false;
  }

  return { warned, mayGoOn, dismiss: () => setWarned(null) };
}
