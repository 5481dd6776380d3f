import type { CategoryCoverage, Stats } from "../api";

/** What the frame shows until the first statistics arrive. */
export const EMPTY_STATS: Stats = {
  categories: [],
  sent: 0,
  total_contacts: 0,
  total_practices: 0,
  with_email: 0,
};

/** Share of contacts with an address that were e-mailed, in whole per cent (halves up). */
export function sentPercentage({ sent, with_email }: Pick<Stats, "sent" | "with_email">): number {
  if (with_email <= 0) return 0;
  // Divide first, then scale: 29 of 200 must come out just under 14.5 and round to 14.
  return Math.round((sent / with_email) * 100);
}

/** "67% (2 of 3)": the share of planned practices visited within their interval, rounded as
 *  the share e-mailed is. */
export function coverageText({ planned, within }: Pick<CategoryCoverage, "planned" | "within">) {
  const share = sentPercentage({ sent: within, with_email: planned });
  return `${share}% (${within} of ${planned})`;
}
