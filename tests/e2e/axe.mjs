// axe-core run in the page under test, shared by the end-to-end tests.
import axe from "axe-core";

/** axe-core's serious and critical findings on what is on screen now, one line each. */
export async function seriousViolations(page) {
  // Evaluated through the automation protocol, so no page policy stands in its way.
  if (!(await page.evaluate(() => "axe" in window))) await page.evaluate(axe.source);
  const { violations } = await page.evaluate(() =>
    window.axe.run(document, { resultTypes: ["violations"] }),
  );
  return violations
    .filter(({ impact }) => impact === "serious" || impact === "critical")
    .map(({ id, nodes }) => `${id}: ${nodes.map((node) => node.target.join(" ")).join(", ")}`);
}

/**
 * Waits until every animation and transition on the page has ended, so that axe-core measures
 * the colours a user reads rather than a frame part-way through a card opening.
 */
export async function settledAnimations(page) {
  await page.evaluate(async () => {
    for (;;) {
      const running = document.getAnimations().filter((a) => a.playState === "running");
      if (running.length === 0) return;
      // An infinite animation (a spinner) never finishes: what it covers is measured as is.
      const ending = running.filter((a) => a.effect?.getTiming().iterations !== Infinity);
      if (ending.length === 0) return;
      await Promise.allSettled(ending.map((a) => a.finished));
    }
  });
}
