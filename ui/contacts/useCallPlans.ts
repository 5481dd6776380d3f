import { createContext, useCallback, useContext, useEffect, useRef, useState } from "react";
import { onWrite } from "../api";
import { loadFirstFrom } from "../lib/askedAtStart";
import { fetchCallPlans, takeCallPlansFromStart, type CallPlans } from "./model/callPlansAtStart";

/**
 * Where every practice stands in the call plan today, by practice, loaded with the page and
 * again after every write that can move a due date (a visit logged anywhere, a practice's
 * category or plan changed, a practice deleted, merged or brought back); a write of contacts
 * alone moves none. A failure leaves the plans as they were: the lists are what the page is
 * for. Only the latest load's answer is kept, so a slow earlier one cannot put older plans
 * back. The first load is the one asked for at start, drawn with the page's first render when
 * it has come by then.
 */
export function useCallPlans(): CallPlans {
  const [start] = useState(takeCallPlansFromStart);
  const [plans, setPlans] = useState<CallPlans>(() => start?.answer ?? new Map());
  const [fetchPlans] = useState(() => loadFirstFrom(start, fetchCallPlans));
  const latest = useRef(0);
  const load = useCallback(() => {
    const asked = ++latest.current;
    fetchPlans().then(
      (answer) => {
        if (asked === latest.current) setPlans(answer);
      },
      (error: unknown) => console.error("load failed", error),
    );
  }, [fetchPlans]);
  useEffect(load, [load]);
  useEffect(
    () =>
      onWrite((reach) => {
        if (reach !== "contacts") load();
      }),
    [load],
  );
  return plans;
}

export const CallPlansContext = createContext<CallPlans>(new Map());

export const useCallPlansOf = () => useContext(CallPlansContext);
