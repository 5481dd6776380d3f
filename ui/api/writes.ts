// Figures that summarise the data (the frame's statistics) must not contradict a page that
// has just changed it: every write the back end accepts is announced here.

type Listener = () => void;

const listeners = new Set<Listener>();

/** Calls `listener` after each write the back end has accepted; returns the unsubscribe. */
export function onWrite(listener: Listener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** Passes a write's answer or failure through unchanged, announcing it when it succeeded. */
export async function announced<T>(write: Promise<T>): Promise<T> {
  const answer = await write;
  for (const listener of listeners) listener();
  return answer;
}
