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
