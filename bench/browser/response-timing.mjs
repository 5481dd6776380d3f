// Timing of the page's answer to an input event, shared by the browser benchmarks.

/**
 * Installs, in the page, a listener that times an input event to the first paint after it,
 * and returns at once: the caller acts only once the listener is in place. The page applies
 * a keystroke or click within that event's own task (React flushes such updates at once),
 * so the next frame shows the updated list.
 */
export function listenForResponse(eventName) {
  window.__response = new Promise((resolve) => {
    const onEvent = (event) => {
      window.removeEventListener(eventName, onEvent, true);
      const start = event.timeStamp;
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve(performance.now() - start);
        channel.port2.postMessage(null);
      });
    };
    window.addEventListener(eventName, onEvent, true);
  });
}

/** Times `act` with the timing `listen` installs in the page (given `argument`). */
export async function timeResponse(page, act, listen, argument) {
  await page.evaluate(listen, argument);
  await act();
  return page.evaluate(() => window.__response);
}
