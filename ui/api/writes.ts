// Figures that summarise the data (the frame's statistics) must not contradict a page that
// has just changed it: every write is announced here once it has ended.

/** What a write can change: "contacts" for one that touches only contacts, their history,
 *  templates or the mail queue (never a practice or its field log); "any" for the rest. */
export type WriteReach = "any" | "contacts";

type Listener = (reach: WriteReach) => void;

const listeners = new Set<Listener>();

/** Calls `listener` after each write, accepted or not; returns the unsubscribe. */
export function onWrite(listener: Listener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** Passes a write's answer or failure through unchanged, announcing it once it has ended: a
 *  write that failed may still have changed something (its answer lost on the way back). */
export async function announced<T>(write: Promise<T>, reach: WriteReach = "any"): Promise<T> {
  try {
    return await write;
  } finally {
    for (const listener of listeners) listener(reach);
  }
}
