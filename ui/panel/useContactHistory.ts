import { useEffect, useState } from "react";
import { getContactHistory, type HistoryEntry } from "../api";

export type HistoryState =
  { status: "loading" } | { status: "loaded"; entries: HistoryEntry[] } | { status: "failed" };

/**
 * A contact's history, newest first, loaded when the panel opens and again whenever `version`
 * changes (after each reload of the page's data, so that a mark or a send shows at once). An
 * answer that arrives after a newer request is dropped.
 */
export function useContactHistory(contactId: number, version: unknown) {
  const [state, setState] = useState<HistoryState>({ status: "loading" });
  const [ownVersion, setOwnVersion] = useState(0);

  useEffect(() => {
    let current = true;
    getContactHistory(contactId).then(
      (entries) => current && setState({ status: "loaded", entries }),
      (error: unknown) => {
        console.error("Failed to load history:", error);
        if (current) setState({ status: "failed" });
      },
    );
    return () => {
      current = false;
    };
  }, [contactId, version, ownVersion]);

  /** Loads again, after the panel itself changed the history. */
  const refresh = () => setOwnVersion((n) => n + 1);
  return { state, refresh };
}
