// The time from a click to the first paint that shows what it opened, measured in the page.

/**
 * In the page (pass it to page.evaluate with `ready` as source text and its one argument): a
 * promise of the time from the next click to the first paint after `ready(argument)` holds.
 */
export function clickToPaint([readySource, argument]) {
  const ready = new Function("argument", `return (${readySource})(argument);`);
  return new Promise((resolve) => {
    const onClick = (event) => {
      window.removeEventListener("click", onClick, true);
      const start = event.timeStamp;
      const observer = new MutationObserver(() => {
        if (!ready(argument)) return;
        observer.disconnect();
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => resolve(performance.now() - start);
          channel.port2.postMessage(null);
        });
      });
      observer.observe(document.body, { childList: true, subtree: true });
    };
    window.addEventListener("click", onClick, true);
  });
}
