// Browser timing of the contact panel for a contact with 1,000 history entries, served by the
// real dev host to Debian's Chromium: from the click on the contact's name to the panel painted
// with its history filling the drawer (target: under 100 ms). The same opening is repeated and judged on the
// fastest run, as the other benchmarks are: on a shared machine the slower runs mostly measure
// the neighbours.
// Exits with status 1 when the target is missed.
// Run: node bench/browser/panel-bench.mjs  (needs build/quorvel-devhost and build/ui)
import { contact, openApp, practice, startDevHost } from "../../tests/e2e/harness.mjs";

const ENTRIES = 1000;
const RUNS = 9;
const BUDGET_MS = 100;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1)} ms`;

/** A thousand entries over the past three years, every kind, most of them e-mails, in place of
 *  the mark the import gave the contact. */
function historySql(contactId) {
  return `DELETE FROM contact_history WHERE contact_id = ${contactId};
    WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < ${ENTRIES - 1})
    INSERT INTO contact_history (contact_id, at, kind, template_category, template_title, subject, note)
    SELECT ${contactId}, strftime('%Y-%m-%dT%H:%M:%SZ', 'now', '-' || k || ' days'),
      CASE k % 5 WHEN 0 THEN 'note' WHEN 1 THEN 'marked_sent' WHEN 2 THEN 'marked_unsent'
        ELSE 'emailed' END,
      'Pediatrician', 'MD', 'Pediatric Nutrition Update - Alpha Clinic ' || k,
      CASE k % 5 WHEN 0 THEN 'Left samples with the front desk, asked about the ' || k ||
        ' formula and the next visit' ELSE '' END
    FROM n;`;
}

/**
 * In the page: a promise of the time from the next click to the first paint that shows the
 * panel with its history of `count` entries filling the drawer's visible part (the list draws
 * only the entries in view, each telling its place among `count`).
 */
function measureOpening(count) {
  return new Promise((resolve) => {
    const onClick = (event) => {
      window.removeEventListener("click", onClick, true);
      const start = event.timeStamp;
      const shown = () => {
        const body = document.querySelector('[role="dialog"] [role="region"]');
        const items = document.querySelectorAll('[role="dialog"] ol[aria-label="History"] > li');
        if (!body || items.length === 0) return false;
        if (items[0].getAttribute("aria-setsize") !== String(count)) return false;
        if (items[0].getAttribute("aria-posinset") !== "1") return false;
        const last = items[items.length - 1].getBoundingClientRect();
        return last.bottom >= body.getBoundingClientRect().bottom;
      };
      const observer = new MutationObserver(() => {
        if (!shown()) return;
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
          contacts: [
            contact({ first_name: "Jane", last_name: "Smith", email: "j@a.test", emailed: true }),
          ],
        },
      ],
    });
    const [{ id }] = await host.invoke("get_contacts");
    host.sql(historySql(id));
    console.log(`seeded one contact with ${ENTRIES} history entries`);

    await page.goto(host.url);
    const name = page.getByRole("button", { name: "Jane Smith", exact: true });
    await name.waitFor();
    const times = [];
    for (let run = 0; run < RUNS; run += 1) {
      const measured = page.evaluate(measureOpening, ENTRIES);
      await name.click();
      times.push(await measured);
      await page.keyboard.press("Escape");
      await page.getByRole("dialog").waitFor({ state: "detached" });
    }
    const value = Math.min(...times);
    const verdict = value < BUDGET_MS ? "ok" : "MISSED";
    console.log(
      `contact panel with ${ENTRIES} entries, click to painted: fastest ${ms(value)}, ` +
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
