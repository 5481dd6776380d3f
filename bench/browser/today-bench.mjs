// Browser timing of the Today page against the Contacts page, served by the real dev host to
// Debian's Chromium: 5,000 practices with 50,000 contacts and 200,000 visits and calls, every
// practice on a four-week interval from its category (a fifth of them due). From the click on
// the page's name in the navigation (coming from the Templates page) to its first paint with
// its lists drawn: the Today page must stay within 1.5× the Contacts page. Each is opened nine
// times, taking turns, and judged on its fastest opening. Exits with status 1 on a miss.
// Run: node bench/browser/today-bench.mjs  (needs build/quorvel-devhost and build/ui)
import { openApp, startDevHost } from "../../tests/e2e/harness.mjs";
import { clickToPaint } from "../click-to-paint.mjs";

const PRACTICES = 5000;
const CONTACTS_PER_PRACTICE = 10;
const ACTIVITIES_PER_PRACTICE = 40;
const RUNS = 9;
const LIMIT = 1.5;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1)} ms`;

function seedSql() {
  const count = (n) =>
    `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${n})`;
  return `BEGIN;
    ${count(PRACTICES)} INSERT INTO practices (name, type_, phone, street, city, state, zip, category)
      SELECT 'Practice ' || i, 'Clinic', '555-' || i, i || ' Main St', 'City ' || (i % 300),
             'NY', '10580', 'Category ' || (i % 8) FROM n;
    ${count(PRACTICES * CONTACTS_PER_PRACTICE)} INSERT INTO contacts
      (practice_id, salutation, first_name, last_name, title, email, phone, emailed, notes)
      SELECT (i - 1) / ${CONTACTS_PER_PRACTICE} + 1, 'Dr.', 'First' || i, 'Last' || (i % 997),
             'MD', 'person' || i || '@example.org', '555-1' || i, i % 3 = 0, 'notes ' || i FROM n;
    ${count(PRACTICES * ACTIVITIES_PER_PRACTICE)} INSERT INTO activities
      (practice_id, kind, at, outcome, note)
      SELECT (i - 1) / ${ACTIVITIES_PER_PRACTICE} + 1, CASE i % 3 WHEN 0 THEN 'call' ELSE 'visit' END,
             strftime('%Y-%m-%dT%H:%M', 'now', '-' || ((i % ${ACTIVITIES_PER_PRACTICE}) * 9 + (i / ${ACTIVITIES_PER_PRACTICE}) % 35) || ' days'),
             CASE i % 3 WHEN 0 THEN 'Reached' ELSE 'Seen' END, 'Left samples' FROM n;
    INSERT INTO category_plans (category, interval_weeks) SELECT DISTINCT category, 4 FROM practices;
    COMMIT;`;
}

const PAGES = {
  contacts: {
    button: /^Contacts$/,
    ready: () => document.querySelectorAll('section[aria-label^="Practice "]').length > 0,
  },
  today: {
    button: /^Today/,
    ready: () => document.querySelectorAll('section[aria-labelledby="today-visits"] li').length > 0,
  },
};

async function main() {
  const host = await startDevHost();
  for (const signal of ["SIGINT", "SIGTERM"]) {
    process.once(signal, () => host.stop().finally(() => process.exit(130)));
  }
  const { browser, page } = await openApp(host);
  try {
    host.sql(seedSql());
    const due = await host.invoke("get_today", {
      today: new Date().toLocaleDateString("sv-SE"),
      follow_up_before: new Date(Date.now() - 30 * 86400000).toISOString().slice(0, 19) + "Z",
    });
    console.log(
      `seeded ${PRACTICES} practices, ${PRACTICES * CONTACTS_PER_PRACTICE} contacts, ` +
        `${PRACTICES * ACTIVITIES_PER_PRACTICE} activities; ${due.visits.length} visits due`,
    );
    await page.goto(host.url);
    await page.getByRole("button", { name: "Templates", exact: true }).waitFor();
    const times = { contacts: [], today: [] };
    for (let run = 0; run < RUNS; run += 1) {
      for (const [name, { button, ready }] of Object.entries(PAGES)) {
        await page.getByRole("button", { name: "Templates", exact: true }).click();
        await page.getByRole("heading", { name: "Email Templates" }).waitFor();
        const measured = page.evaluate(clickToPaint, [ready.toString(), null]);
        await page.getByRole("navigation").getByRole("button", { name: button }).click();
        times[name].push(await measured);
      }
    }
    const contacts = Math.min(...times.contacts);
    const today = Math.min(...times.today);
    const ratio = today / contacts;
    console.log(
      `Today page, click to painted: fastest ${ms(today)} (median ${ms(median(times.today))}); ` +
        `Contacts page: fastest ${ms(contacts)} (median ${ms(median(times.contacts))}); ` +
        `ratio ${ratio.toFixed(2)} (limit ${LIMIT.toFixed(2)}) ${ratio <= LIMIT ? "ok" : "MISSED"}`,
    );
    if (ratio > LIMIT) process.exitCode = 1;
  } finally {
    await browser.close();
    await host.stop();
  }
}

await main();
