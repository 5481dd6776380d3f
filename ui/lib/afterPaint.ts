// Work that the screen should not wait for: it runs once the next frame has been painted.

/** Runs `work` in a task of its own after the next paint; returns the cancel. */
export function afterNextPaint(work: () => void): () => void {
  let cancelled = false;
  // A frame callback runs just before the paint; a message it posts is taken after it.
  const frame = requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      if (!cancelled) work();
    };
    channel.port2.postMessage(null);
  });
  return () => {
    cancelled = true;
    cancelAnimationFrame(frame);
  };
}

// Idle work still runs within this long when the page is never idle.
const IDLE_TIMEOUT_MS = 1000;

/**
 * Runs `work` once the next frame has been painted and the page has nothing else to do, so
 * that what follows a paint (the next frame, answers arriving, the user's input) goes first;
 * in a web view without idle callbacks, right after the paint. Returns the cancel.
 */
export function whenIdleAfterPaint(work: () => void): () => void {
  if (typeof requestIdleCallback !== "function") return afterNextPaint(work);
  let idle: number | null = null;
  const cancelPaint = afterNextPaint(() => {
    idle = requestIdleCallback(work, { timeout: IDLE_TIMEOUT_MS });
  });
  return () => {
    cancelPaint();
    if (idle !== null) cancelIdleCallback(idle);
  };
}
