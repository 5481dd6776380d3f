import { createContext, useCallback, useContext, useEffect, useState } from "react";
import { getCallPlan, onWrite, type PracticePlan } from "../api";
import { localDate } from "../lib/fieldDates";

export type CallPlans = ReadonlyMap<number, PracticePlan>;

/**
 * Where every practice stands in the call plan today, by practice, loaded with the page and
 * again after every write (a visit logged anywhere moves its practice's due date). A failure
 * leaves the plans as they were: the lists are what the page is for.
 */
export function useCallPlans(): CallPlans {
  const [plans, setPlans] = useState<CallPlans>(new Map());
  const load = useCallback(() => {
    getCallPlan(localDate()).then(
      (list) => setPlans(new Map(list.map((plan) => [plan.practice_id, plan]))),
      (error: unknown) => console.error("load failed", error),
    );
  }, []);
  useEffect(load, [load]);
  useEffect(() => onWrite(load), [load]);
  return plans;
}

export const CallPlansContext = createContext<CallPlans>(new Map());

export const useCallPlansOf = () => useContext(CallPlansContext);
