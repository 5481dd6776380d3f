// Where every practice stands in the call plan today, by practice, as the back end answers it.
// The rows of the page the program opens on show it, so it is asked for at start with the
// lists.
import { getCallPlan, type PracticePlan } from "../../api";
import { startSlot } from "../../lib/askedAtStart";
import { localDate } from "../../lib/fieldDates";

export type CallPlans = ReadonlyMap<number, PracticePlan>;

export const fetchCallPlans = (): Promise<CallPlans> =>
  getCallPlan(localDate()).then((list) => new Map(list.map((plan) => [plan.practice_id, plan])));

const plansAtStart = startSlot<CallPlans>();

/** Asks for the call plan now, for the page the program opens on. */
export const fetchCallPlansAtStart = () => plansAtStart.ask(fetchCallPlans);

/** The call plan asked for at start, to the first page that takes it; none after that. */
export const takeCallPlansFromStart = plansAtStart.take;
