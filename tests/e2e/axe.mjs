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
