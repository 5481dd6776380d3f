import { createContext, useCallback, useContext, useEffect, useRef, useState } from "react";
import { getCallPlan, onWrite, type PracticePlan } from "../api";
import { localDate } from "../lib/fieldDates";

export type CallPlans = ReadonlyMap<number, PracticePlan>;

/**
 * Where every practice stands in the call plan today, by practice, loaded with the page and
 * again after every write that can move a due date (a visit logged anywhere, a practice's
 * category or plan changed, a practice deleted, merged or brought back); a write of contacts
 * alone moves none. A failure leaves the plans as they were: the lists are what the page is
 * for. Only the latest load's answer is kept, so a slow earlier one cannot put older plans
 * back.
 */
export function useCallPlans(): CallPlans {
  const [plans, setPlans] = useState<CallPlans>(new Map());
  const latest = useRef(0);
  const load = useCallback(() => {
    const asked = ++latest.current;
    getCallPlan(localDate()).then(
      (list) => {
        if (asked === latest.current) {
          setPlans(new Map(list.map((plan) => [plan.practice_id, plan])));
        }
      },
      (error: unknown) => console.error("load failed", error),
    );
  }, []);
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
