// Browser timing of the contacts page with 5,000 practices and 50,000 contacts, served by
// the real dev host to Debian's Chromium. Prints each figure beside its floor or budget:
//   (a) floor: fetching and parsing the page's three lists in the same browser;
//   (b) navigation to the page painted with its data, in each view (target: within 2x a);
//   (c) keystroke in the search box, and category click, to the updated list painted
//       (target: under 100 ms).
// (a) and (b) repeat one operation and are judged on the fastest run, as the other
// benchmarks are: on a shared machine the slower runs mostly measure the neighbours. (c)
// times a series of different keystrokes and clicks and is judged on their median.
// Exits with status 1 when a target is missed.
// Run: node bench/browser/contacts-bench.mjs  (needs the built dev host and interface in build/,
// or in the folder QUORVEL_BUILD names)
import { setTimeout as sleep } from "node:timers/promises";
import { contact, openApp, practice, startDevHost } from "../../tests/e2e/harness.mjs";

const PRACTICES = 5000;
const CONTACTS_PER_PRACTICE = 10;
const RUNS = 5;
const CATEGORIES = [
  "Pediatrics",
  "Family Medicine",
  "Dermatology",
  "Cardiology",
  "OB/GYN",
  "Urgent Care",
];
const TITLES = ["MD", "DO", "NP", "PA", "RN", "OM"];
const FIRST = ["Ann", "Bo", "Cara", "Dev", "Eli", "Fay", "Gus", "Hana", "Ivo", "Jun", "Kai", "Lea"];
const LAST = [
  "Smith",
  "Ng",
  "Lopez",
  "Okafor",
  "Berg",
  "Ivanova",
  "Tanaka",
  "Moreau",
  "Khan",
  "Reed",
];

/** The same data every run: names in no stored order, most contacts with an address. */
function sampleData() {
  let seed = 12345;
  const next = (n) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed % n;
  };
  return Array.from({ length: PRACTICES }, (_, p) => ({
    practice: practice({
      name: `${LAST[next(LAST.length)]} ${["Clinic", "Health", "Care", "Medical"][next(4)]} ${next(100000)}`,
      category: CATEGORIES[next(CATEGORIES.length)],
      city: `City ${next(300)}`,
      state: ["NY", "CA", "TX", "WA"][next(4)],
      phone: `555-${String(p).padStart(4, "0")}`,
    }),
    contacts: Array.from({ length: CONTACTS_PER_PRACTICE }, (_, c) => {
      const first = FIRST[next(FIRST.length)];
      const last = `${LAST[next(LAST.length)]}${next(1000)}`;
      return contact({
        salutation: next(3) === 0 ? "Dr." : "",
        first_name: first,
        last_name: last,
        title: TITLES[next(TITLES.length)],
        email: next(10) === 0 ? "" : `${first}.${last}.${p}.${c}@example.org`.toLowerCase(),
        phone: next(2) === 0 ? `555-${next(10000)}` : "",
        emailed: next(4) === 0,
      });
    }),
  }));
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1)} ms`;

/** Prints one figure against its limit and remembers a miss for the exit status. */
function report(label, ratio, limit, detail) {
  const verdict = ratio <= limit ? "ok" : "MISSED";
  console.log(
    `${label}: ratio ${ratio.toFixed(2)} (limit ${limit.toFixed(2)}) ${verdict}  [${detail}]`,
  );
  if (ratio > limit) process.exitCode = 1;
}

/** Runs in the page before its own script: notes when the list first shows data. */
function watchFirstPaint(view) {
  const selector = view === "flat" ? "table[aria-rowcount] tbody tr[data-index]" : "section";
  const afterPaint = (done) =>
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => done(performance.now());
      channel.port2.postMessage(null);
    });
  const observer = new MutationObserver(() => {
    if (view === "flat") {
      const flat = [...document.querySelectorAll("button")].find((b) => b.textContent === "Flat");
      if (flat && flat.getAttribute("aria-pressed") === "false") flat.click();
    }
    if (document.querySelector(selector)) {
      observer.disconnect();
      afterPaint((time) => (window.__painted = time));
    }
  });
  observer.observe(document, { childList: true, subtree: true, attributes: true });
}

/**
 * Installs, in the page, a timer from an input event to the first paint after it. The page
 * applies a keystroke or click within that event's own task (React flushes such updates
 * at once), so the next frame shows the updated list.
 */
function installResponseTimer() {
  window.__measure = (eventName) =>
    new Promise((resolve) => {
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

async function floor(page, token) {
  return page.evaluate(async (token) => {
    const start = performance.now();
    await Promise.all(
      ["get_practices_with_contacts", "get_contacts", "get_templates"].map(async (name) => {
        const response = await fetch(`/invoke/${name}`, {
          method: "POST",
          headers: { "X-Quorvel-Token": token, "Content-Type": "application/json" },
          body: "{}",
        });
        return response.json();
      }),
    );
    return performance.now() - start;
  }, token);
}

/** Navigation to the view painted with data; also how long the page took before asking
 *  for its lists and after the last of them had arrived. */
async function navigationToPaint(page, url, view) {
  await page.goto("about:blank");
  await page.addInitScript(watchFirstPaint, view);
  await page.goto(url);
  await page.waitForFunction(() => window.__painted !== undefined, null, { timeout: 120000 });
  return page.evaluate(() => {
    const lists = performance
      .getEntriesByType("resource")
      .filter((entry) =>
        /\/invoke\/get_(practices_with_contacts|contacts|templates)$/.test(entry.name),
      );
    return {
      painted: window.__painted,
      beforeRequests: Math.min(...lists.map((entry) => entry.startTime)),
      afterAnswers: window.__painted - Math.max(...lists.map((entry) => entry.responseEnd)),
    };
  });
}

async function timeResponse(page, eventName, act) {
  const measured = page.evaluate((name) => window.__measure(name), eventName);
  await sleep(20);
  await act();
  return measured;
}

/** The flat view's footer: how many contacts a search left listed. */
const listedSummary = (page) => page.getByText(/ of \d+ contacts$/).innerText();

async function main() {
  const host = await startDevHost();
  // An interrupted run must not leave its dev host behind.
  for (const signal of ["SIGINT", "SIGTERM"]) {
    process.once(signal, () => host.stop().finally(() => process.exit(130)));
  }
  const { browser, page } = await openApp(host);
  try {
    const data = sampleData();
    const seedStart = Date.now();
    for (let i = 0; i < data.length; i += 500) {
      await host.invoke("import_contacts", { practices: data.slice(i, i + 500) });
    }
    console.log(
      `seeded ${PRACTICES} practices, ${PRACTICES * CONTACTS_PER_PRACTICE} contacts in ${Date.now() - seedStart} ms`,
    );

    await page.goto(host.url);
    const floors = [];
    for (let run = 0; run < RUNS; run += 1) floors.push(await floor(page, host.token));
    const a = Math.min(...floors);
    console.log(
      `(a) floor, fetching and parsing the three lists: fastest ${ms(a)}, median ${ms(median(floors))}`,
    );

    for (const view of ["grouped", "flat"]) {
      const runs = [];
      for (let run = 0; run < RUNS; run += 1) {
        const context = await browser.newContext({ viewport: { width: 1200, height: 800 } });
        const fresh = await context.newPage();
        runs.push(await navigationToPaint(fresh, host.url, view));
        await context.close();
      }
      const times = runs.map((run) => run.painted);
      const b = Math.min(...times);
      const fastest = runs.find((run) => run.painted === b);
      console.log(
        `    ${view}, fastest run: ${ms(fastest.beforeRequests)} before the first list was asked for, ${ms(fastest.afterAnswers)} from the last answer to the paint`,
      );
      report(
        `(b) navigation to the ${view} view painted, against the floor`,
        b / a,
        2,
        `fastest ${ms(b)}, median ${ms(median(times))}`,
      );
    }

    for (const view of ["grouped", "flat"]) {
      await page.goto(host.url);
      await page.locator("section").first().waitFor({ timeout: 120000 });
      if (view === "flat") {
        await page.getByRole("button", { name: "Flat", exact: true }).click();
        await page.locator("table[aria-rowcount] tbody tr").first().waitFor();
      }
      await page.evaluate(installResponseTimer);
      const search = page.getByPlaceholder("Search name, email, practice…");
      const keystrokes = [];
      const seen = new Set();
      for (const text of [
        "s",
        "sm",
        "smi",
        "smit",
        "smith",
        "smith1",
        "smith",
        "smit",
        "smi",
        "sm",
        "s",
        "",
      ]) {
        const current = await search.inputValue();
        keystrokes.push(
          await timeResponse(page, "keydown", async () => {
            await search.focus();
            await page.keyboard.press(text.length > current.length ? text.at(-1) : "Backspace");
          }),
        );
        if (view === "flat") seen.add(await listedSummary(page));
      }
      const clicks = [];
      const categoryGroup = page.getByRole("group", { name: "Category" });
      for (const name of [...CATEGORIES, "All", CATEGORIES[0], "All"]) {
        clicks.push(
          await timeResponse(page, "click", () =>
            categoryGroup.getByRole("button", { name, exact: true }).click(),
          ),
        );
      }
      if (view === "flat")
        console.log(`    flat view search results seen: ${[...seen].join(", ")}`);
      for (const [what, samples] of [
        ["search keystroke", keystrokes],
        ["category click", clicks],
      ]) {
        const typical = median(samples);
        report(
          `(c) ${view} view, ${what} to the updated list, against 100 ms`,
          typical / 100,
          1,
          `median ${ms(typical)}, fastest ${ms(Math.min(...samples))}, worst ${ms(Math.max(...samples))}`,
        );
      }
    }
  } finally {
    await browser.close();
    await host.stop();
  }
}

await main();
