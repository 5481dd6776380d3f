// The frame's figures: the statistics of the header and the sidebar, how many visits and next
// steps the Today page lists, and how much of the territory is covered. Asked for at start
// with the lists of the page the program opens on, so that the page is drawn with them.
import { getCoverage, getStats, getToday, type Coverage, type Stats } from "../api";
import { startSlot } from "../lib/askedAtStart";
import { localDate } from "../lib/fieldDates";
import { followUpCutOff } from "../lib/followUp";
import { storedFollowUpDays } from "../lib/followUpDays";

/** What one load of the figures brought: a part whose call failed is missing, and the frame
 *  keeps what it showed of it. */
export interface FrameFigures {
  stats?: Stats;
  due?: number;
  coverage?: Coverage;
}

const failed = (error: unknown): FrameFigures => {
  console.error("Failed to load stats:", error);
  return {};
};

const statsPart = () => getStats().then((answer): FrameFigures => ({ stats: answer }), failed);

function fieldPart(): Promise<FrameFigures> {
  const today = localDate();
  const cutOff = followUpCutOff({ days: storedFollowUpDays(), now: new Date() });
  return Promise.all([getToday(today, cutOff), getCoverage(today)]).then(
    ([list, coverage]): FrameFigures => ({
      due: list.visits.length + list.next_steps.length + list.follow_ups.length,
      coverage,
    }),
    failed,
  );
}

export function fetchFrameFigures(): Promise<FrameFigures> {
  return Promise.all([statsPart(), fieldPart()]).then(([first, second]) => ({
    ...first,
    ...second,
  }));
}

/**
 * The figures again, after a write or on another page: the statistics shown as they come,
 * and the field figures asked for only then. The back end answers one call at a time and
 * those two take the longest, so the page's own read of what a write changed goes first.
 */
export function refreshFrameFigures(show: (part: FrameFigures) => void): void {
  void statsPart().then(show).then(fieldPart).then(show);
}

const figuresAtStart = startSlot<FrameFigures>();

/** Asks for the figures now, for the frame drawn first. */
export const fetchFiguresAtStart = () => figuresAtStart.ask(fetchFrameFigures);

/** The figures asked for at start, to the first frame that takes them; none after that. */
export const takeFiguresFromStart = figuresAtStart.take;
