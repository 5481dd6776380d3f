import { useEffect, useState } from "react";
import { getPracticeTimeline, type TimelineEntry } from "../api";

export type TimelineState =
  { status: "loading" } | { status: "loaded"; entries: TimelineEntry[] } | { status: "failed" };

/** A practice's timeline, newest first, loaded when the panel opens and again whenever the
 *  page's records or the practice's plan are loaded afresh (after a visit is logged, a mark,
 *  a note); an answer that arrives after a newer request is dropped. */
export function usePracticeTimeline(practiceId: number, records: unknown, plan: unknown) {
  const [state, setState] = useState<TimelineState>({ status: "loading" });
  useEffect(() => {
    let current = true;
    getPracticeTimeline(practiceId).then(
      (entries) => current && setState({ status: "loaded", entries }),
      (error: unknown) => {
        console.error("Failed to load the timeline:", error);
        if (current) setState({ status: "failed" });
      },
    );
    return () => {
      current = false;
    };
  }, [practiceId, records, plan]);
  return state;
}
