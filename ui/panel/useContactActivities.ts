import { useEffect, useState } from "react";
import { getContactActivities, type Activity } from "../api";

/** The visits and calls a contact was in, newest first, loaded when the panel opens and again
 *  whenever `version` changes; until they arrive, or when they cannot be read, none. */
export function useContactActivities(contactId: number, version: unknown): Activity[] {
  const [activities, setActivities] = useState<Activity[]>([]);
  useEffect(() => {
    let current = true;
    getContactActivities(contactId).then(
      (list) => current && setActivities(list),
      (error: unknown) => console.error("Failed to load the visits and calls:", error),
    );
    return () => {
      current = false;
    };
  }, [contactId, version]);
  return activities;
}
