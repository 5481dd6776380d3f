// Browser timing of the practice panel for a practice whose timeline holds 1,000 entries (600
// visits and calls, 400 of its contact's history entries), served by the real dev host to
// Debian's Chromium: from the click on the practice's name to the panel painted with its whole
// timeline (target: under 100 ms). Judged on the fastest of the repeated openings, as the other
// benchmarks are. Exits with status 1 when the target is missed.
// Run: node bench/browser/practice-panel-bench.mjs  (needs build/quorvel-devhost and build/ui)
import { contact, openApp, practice, startDevHost } from "../../tests/e2e/harness.mjs";
import { clickToPaint } from "../click-to-paint.mjs";

const ACTIVITIES = 600;
const HISTORY = 400;
const ENTRIES = ACTIVITIES + HISTORY;
const RUNS = 9;
const BUDGET_MS = 100;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1)} ms`;

function fieldLogSql(practiceId, contactId) {
  return `WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < ${ACTIVITIES - 1})
    INSERT INTO activities (practice_id, kind, at, outcome, note)
    SELECT ${practiceId}, CASE k % 3 WHEN 0 THEN 'call' ELSE 'visit' END,
      strftime('%Y-%m-%dT%H:%M', 'now', '-' || k || ' days'),
      CASE k % 3 WHEN 0 THEN 'Reached' ELSE 'Seen' END,
      'Talked about the new leaflet and left samples, visit ' || k FROM n;
    INSERT INTO activity_contacts (activity_id, contact_id) SELECT id, ${contactId} FROM activities;
    WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < ${HISTORY - 1})
    INSERT INTO contact_history (contact_id, at, kind, template_category, template_title, subject)
    SELECT ${contactId}, strftime('%Y-%m-%dT%H:%M:%SZ', 'now', '-' || k || ' days', '-3 hours'),
      'emailed', 'Pediatrician', 'MD', 'Pediatric Nutrition Update ' || k FROM n;`;
}

// The panel is shown when its timeline holds all `count` entries.
const timelineShown = (count) =>
  document.querySelectorAll('[role="dialog"] ul[aria-label="Timeline"] > li').length === count;

async function main() {
  const host = await startDevHost();
  for (const signal of ["SIGINT", "SIGTERM"]) {
    process.once(signal, () => host.stop().finally(() => process.exit(130)));
  }
  const { browser, page } = await openApp(host);
  try {
    await host.invoke("import_contacts", {
      practices: [
        {
          practice: practice({ name: "Alpha Clinic", category: "Pediatrician" }),
          contacts: [contact({ first_name: "Jane", last_name: "Smith", email: "j@a.test" })],
        },
      ],
    });
    const [jane] = await host.invoke("get_contacts");
    host.sql(fieldLogSql(jane.practice_id, jane.id));
    console.log(`seeded one practice with ${ENTRIES} timeline entries`);

    await page.goto(host.url);
    const name = page
      .getByRole("region", { name: "Alpha Clinic" })
      .getByRole("button", { name: "Alpha Clinic", exact: true });
    await name.waitFor();
    const times = [];
    for (let run = 0; run < RUNS; run += 1) {
      const measured = page.evaluate(clickToPaint, [timelineShown.toString(), ENTRIES]);
      await name.click();
      times.push(await measured);
      await page.keyboard.press("Escape");
      await page.getByRole("dialog").waitFor({ state: "detached" });
    }
    const value = Math.min(...times);
    const verdict = value < BUDGET_MS ? "ok" : "MISSED";
    console.log(
      `practice panel with ${ENTRIES} timeline entries, click to painted: fastest ${ms(value)}, ` +
        `median ${ms(median(times))}; ratio to the ${BUDGET_MS} ms budget ` +
        `${(value / BUDGET_MS).toFixed(2)} (limit 1.00) ${verdict}`,
    );
    if (value >= BUDGET_MS) process.exitCode = 1;
  } finally {
    await browser.close();
    await host.stop();
  }
}

await main();
