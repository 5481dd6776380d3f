// Browser timing of the contacts page, served by the real dev host to Debian's Chromium.
// Prints each figure beside its floor or budget, as a ratio measured in the same run:
//   (a) floor: fetching and parsing the page's lists once, in the same browser, in a page that
//       does nothing else (lists-only/); a whole visit to that page is printed beside it, as
//       the least any page view costs;
//   (b) navigation to the page painted with its data: at 5,000 practices and 50,000
//       contacts, in each view, within 1.35x a whole visit to the lists-only page (which
//       fetches, reads and shows the same lists, the least any page view costs), with the
//       ratio to (a) printed beside it; at a rep's usual 500 contacts within 1.3x the paint
//       of an empty database;
//   (c) keystrokes in the search box at 50,000 contacts, the first one and Backspace back to
//       an empty search included, to the updated list painted: median within 50 ms, worst
//       within 100 ms, in both views; category clicks, median within 100 ms;
//   (d) a row's "Mark sent" (and "Mark unsent") at 50,000 contacts, from the click to the
//       row, the page's figures and the frame's figures painted: median within 50 ms, in
//       both views.
// Repetitions of different measurements are interleaved, so that a slow spell of the shared
// machine falls on all of them alike. (a) and (b) are judged on each figure's fastest run,
// as the other benchmarks are; (c) and (d) on the median (and (c) the worst) of every
// keystroke or click.
// Exits with status 1 when a target is missed.
// Run: node bench/browser/contacts-bench.mjs  (needs the built dev host and interface in build/,
// or in the folder QUORVEL_BUILD names)
import { loadavg } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { contact, launchBrowser, practice, startDevHost } from "../../tests/e2e/harness.mjs";
import { listenForResponse, timeResponse } from "./response-timing.mjs";

// A page that only fetches, reads and shows the lists: the floor's page.
const LISTS_ONLY_PAGE = path.join(path.dirname(fileURLToPath(import.meta.url)), "lists-only");
const PRACTICES = 5000;
const USUAL_PRACTICES = 50;
const CONTACTS_PER_PRACTICE = 10;
// A page view on a shared machine of two cores varies by a fifth from run to run, more than
// anything the page does differently, so its fastest run needs more tries than a keystroke.
const NAVIGATION_RUNS = 9;
const RESPONSE_RUNS = 5;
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
function sampleData(practices) {
  let seed = 12345;
  const next = (n) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed % n;
  };
  return Array.from({ length: practices }, (_, p) => ({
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

// What the page says on the console once the list is painted.
const PAINTED = "contacts-bench: painted";

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1)} ms`;
const load = () => `load average ${loadavg()[0].toFixed(2)}`;

/** Prints one figure against its limit and remembers a miss for the exit status. */
function report(label, ratio, limit, detail) {
  const verdict = ratio <= limit ? "ok" : "MISSED";
  console.log(
    `${label}: ratio ${ratio.toFixed(2)} (limit ${limit.toFixed(2)}) ${verdict}  [${detail}; ${load()}]`,
  );
  if (ratio > limit) process.exitCode = 1;
}

/** Runs in the page before its own script: notes when the list first shows data, or the
 *  welcome of an empty database, and says so on the console. */
function watchFirstPaint({ view, paintedMessage }) {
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
      afterPaint((time) => {
        window.__painted = time;
        console.debug(paintedMessage);
      });
    }
  });
  observer.observe(document, { childList: true, subtree: true, attributes: true });
}

/** The page's lists fetched and parsed once, as the page asks for them and reads them, in the
 *  lists-only page once it has loaded. */
async function floor(page) {
  return page.evaluate(async () => {
    const start = performance.now();
    await window.fetchLists();
    return performance.now() - start;
  });
}

/** Navigation to the view painted with data in a fresh browser context; also how long the
 *  page took before asking for its lists and after the last of them had arrived. */
async function navigationToPaint(browser, url, view) {
  const context = await browser.newContext({ viewport: { width: 1200, height: 800 } });
  try {
    const page = await context.newPage();
    await page.addInitScript(watchFirstPaint, { view, paintedMessage: PAINTED });
    // Heard on the console: waiting on a condition in the page would run the test browser's
    // own script in it, on the thread being timed, while the page loads.
    const painted = page.waitForEvent("console", {
      predicate: (message) => message.text() === PAINTED,
      timeout: 120000,
    });
    await page.goto(url, { waitUntil: "commit" });
    await painted;
    return await page.evaluate(() => {
      const lists = performance
        .getEntriesByType("resource")
        .filter((entry) => /\/invoke\/get_(practices|contacts|templates)$/.test(entry.name));
      return {
        painted: window.__painted,
        beforeRequests: Math.min(...lists.map((entry) => entry.startTime)),
        afterAnswers: window.__painted - Math.max(...lists.map((entry) => entry.responseEnd)),
      };
    });
  } finally {
    await context.close();
  }
}

async function seeded(practices, hostOptions) {
  const host = await startDevHost(hostOptions);
  const data = sampleData(practices);
  for (let i = 0; i < data.length; i += 500) {
    await host.invoke("import_contacts", { practices: data.slice(i, i + 500) });
  }
  return host;
}

/** Every navigation figure, one run of each in turn. */
async function navigationFigures(browser, large, listsOnly, usual, empty) {
  const page = await browser.newPage();
  await page.goto(listsOnly.url);
  await page.locator("section").waitFor({ timeout: 120000 });
  const runs = { floor: [], listsOnly: [], grouped: [], flat: [], usual: [], empty: [] };
  for (let run = 0; run < NAVIGATION_RUNS; run += 1) {
    runs.floor.push(await floor(page));
    runs.listsOnly.push(await navigationToPaint(browser, listsOnly.url, "grouped"));
    runs.grouped.push(await navigationToPaint(browser, large.url, "grouped"));
    runs.flat.push(await navigationToPaint(browser, large.url, "flat"));
    runs.usual.push(await navigationToPaint(browser, usual.url, "grouped"));
    runs.empty.push(await navigationToPaint(browser, empty.url, "grouped"));
  }
  await page.close();
  const fastest = (list) => list.reduce((a, b) => (b.painted < a.painted ? b : a));
  const times = (list) => list.map((run) => run.painted);
  // Each page view against the floor timed just before it, in the same spell of the machine.
  const pairedRatio = (list, against) =>
    median(list.map((run, index) => run.painted / against[index])).toFixed(2);

  const a = Math.min(...runs.floor);
  console.log(
    `(a) floor, fetching and parsing the page's lists once: fastest ${ms(a)}, median ${ms(median(runs.floor))}`,
  );
  const least = fastest(runs.listsOnly).painted;
  console.log(
    `    a page that only fetches, reads and shows them, navigation to its paint: fastest ${ms(least)} (${(least / a).toFixed(2)} x the floor), median ${ms(median(times(runs.listsOnly)))} (each run against its own floor: median ${pairedRatio(runs.listsOnly, runs.floor)} x)`,
  );
  for (const view of ["grouped", "flat"]) {
    const best = fastest(runs[view]);
    console.log(
      `    ${view}, fastest run: ${ms(best.beforeRequests)} before the first list was asked for, ${ms(best.afterAnswers)} from the last answer to the paint`,
    );
    report(
      `(b) ${PRACTICES * CONTACTS_PER_PRACTICE} contacts: navigation to the ${view} view painted, against the lists-only page's`,
      best.painted / least,
      1.35,
      `fastest ${ms(best.painted)}, median ${ms(median(times(runs[view])))}, lists-only fastest ${ms(least)}; median of each run against the lists-only visit timed just before it ${pairedRatio(runs[view], times(runs.listsOnly))}; against the floor ${(best.painted / a).toFixed(2)} x`,
    );
  }
  const usualBest = fastest(runs.usual).painted;
  const emptyBest = fastest(runs.empty).painted;
  report(
    `(b) ${USUAL_PRACTICES * CONTACTS_PER_PRACTICE} contacts: navigation to the grouped view painted, against an empty database`,
    usualBest / emptyBest,
    1.3,
    `fastest ${ms(usualBest)}, median ${ms(median(times(runs.usual)))}, empty fastest ${ms(emptyBest)}; median of each run against its own empty one ${pairedRatio(runs.usual, times(runs.empty))}`,
  );
}

// Typed and deleted in each repetition: the first keystroke on the whole list, narrowing
// ones, and Backspace back to the whole list.
const TYPED = ["s", "m", "i", "Backspace", "Backspace", "Backspace"];

/** Keystrokes and category clicks, one repetition of each view in turn. */
async function responseFigures(browser, host) {
  const page = await browser.newPage({ viewport: { width: 1200, height: 800 } });
  await page.goto(host.url);
  await page.locator("section").first().waitFor({ timeout: 120000 });
  const search = page.getByPlaceholder("Search name, email, practice…");
  const categoryGroup = page.getByRole("group", { name: "Category" });
  const samples = {};
  for (const view of ["grouped", "flat"]) {
    samples[view] = { keystroke: [], first: [], toEmpty: [], click: [] };
  }
  for (let run = 0; run < RESPONSE_RUNS; run += 1) {
    for (const view of ["grouped", "flat"]) {
      await page
        .getByRole("button", { name: view === "flat" ? "Flat" : "Grouped", exact: true })
        .click();
      // A person reads the new view before typing: the keystrokes are timed, not the switch
      // and the clean-up it leaves for the page's idle time.
      await page.evaluate(() => new Promise((resolve) => requestIdleCallback(resolve)));
      const own = samples[view];
      for (const key of TYPED) {
        const before = await search.inputValue();
        await search.focus();
        const time = await timeResponse(
          page,
          () => page.keyboard.press(key),
          listenForResponse,
          "keydown",
        );
        own.keystroke.push(time);
        if (before === "") own.first.push(time);
        if (key === "Backspace" && before.length === 1) own.toEmpty.push(time);
      }
      const name = CATEGORIES[run % CATEGORIES.length];
      for (const choice of [name, "All"]) {
        own.click.push(
          await timeResponse(
            page,
            () => categoryGroup.getByRole("button", { name: choice, exact: true }).click(),
            listenForResponse,
            "click",
          ),
        );
      }
    }
  }
  await page.close();
  for (const view of ["grouped", "flat"]) {
    const { keystroke, first, toEmpty, click } = samples[view];
    const detail = `median ${ms(median(keystroke))}, worst ${ms(Math.max(...keystroke))}; first keystroke median ${ms(median(first))}, worst ${ms(Math.max(...first))}; Backspace to empty median ${ms(median(toEmpty))}, worst ${ms(Math.max(...toEmpty))}`;
    report(
      `(c) ${view} view, search keystroke median, against 50 ms`,
      median(keystroke) / 50,
      1,
      detail,
    );
    report(
      `(c) ${view} view, search keystroke worst, against 100 ms`,
      Math.max(...keystroke) / 100,
      1,
      detail,
    );
    report(
      `(c) ${view} view, category click to the updated list, against 100 ms`,
      median(click) / 100,
      1,
      `median ${ms(median(click))}, fastest ${ms(Math.min(...click))}, worst ${ms(Math.max(...click))}`,
    );
  }
}

/** The first listed row of a view whose contact has an address (so that its mark moves the
 *  figures), by its place in the list: the row keeps that place when its mark changes. */
function rowSelector(view) {
  return view === "flat" ? "tbody tr[data-index]" : "section tbody tr";
}

/**
 * Installs, in the page, the timing of the next click on the mark button of the row at
 * `index`: from the click to the first paint that shows the row's new mark, the page's
 * sent figure and the frame's "Sent" figure all changed.
 */
function listenForMark({ selector, index }) {
  const row = () => document.querySelectorAll(selector)[index];
  const markTitle = () => row()?.querySelector("button[title^='Mark']")?.getAttribute("title");
  const pageSent = () => document.querySelector("h1 + p")?.textContent ?? "";
  const frameSent = () =>
    [...document.querySelectorAll("header *")].find((e) => e.textContent?.startsWith("Sent"))
      ?.textContent ?? "";
  const before = { mark: markTitle(), page: pageSent(), frame: frameSent() };
  window.__response = new Promise((resolve) => {
    const onClick = (event) => {
      window.removeEventListener("click", onClick, true);
      const start = event.timeStamp;
      const shown = () =>
        markTitle() !== before.mark && pageSent() !== before.page && frameSent() !== before.frame;
      const paintedAfter = () =>
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => resolve(performance.now() - start);
          channel.port2.postMessage(null);
        });
      const observer = new MutationObserver(() => {
        if (!shown()) return;
        observer.disconnect();
        paintedAfter();
      });
      observer.observe(document.body, {
        childList: true,
        subtree: true,
        characterData: true,
        attributes: true,
      });
    };
    window.addEventListener("click", onClick, true);
  });
}

/** A row's mark, sent and unsent in turn, timed from the click to everything it changes on
 *  screen painted; in both views. */
async function markSentFigures(browser, host) {
  const page = await browser.newPage({ viewport: { width: 1200, height: 800 } });
  await page.goto(host.url);
  await page.locator("section").first().waitFor({ timeout: 120000 });
  const samples = { grouped: [], flat: [] };
  for (let run = 0; run < RESPONSE_RUNS; run += 1) {
    for (const view of ["grouped", "flat"]) {
      await page
        .getByRole("button", { name: view === "flat" ? "Flat" : "Grouped", exact: true })
        .click();
      const selector = rowSelector(view);
      await page.locator(selector).first().waitFor();
      const index = await page.evaluate(
        (rows) =>
          [...document.querySelectorAll(rows)].findIndex(
            (row) => !row.querySelector("button[title^='Compose']")?.disabled,
          ),
        selector,
      );
      for (let click = 0; click < 2; click += 1) {
        await page.evaluate(() => new Promise((resolve) => requestIdleCallback(resolve)));
        const button = page.locator(selector).nth(index).locator("button[title^='Mark']");
        samples[view].push(
          await timeResponse(page, () => button.click(), listenForMark, { selector, index }),
        );
      }
    }
  }
  await page.close();
  for (const view of ["grouped", "flat"]) {
    const times = samples[view];
    report(
      `(d) ${view} view, a row's mark to the row and the figures painted, against 50 ms`,
      median(times) / 50,
      1,
      `median ${ms(median(times))}, fastest ${ms(Math.min(...times))}, worst ${ms(Math.max(...times))}`,
    );
  }
}

async function main() {
  const hosts = [];
  const stopAll = () => Promise.all(hosts.map((host) => host.stop()));
  // An interrupted run must not leave its dev hosts behind.
  for (const signal of ["SIGINT", "SIGTERM"]) {
    process.once(signal, () => stopAll().finally(() => process.exit(130)));
  }
  const seedStart = Date.now();
  const large = await seeded(PRACTICES);
  hosts.push(large);
  const listsOnly = await seeded(PRACTICES, { assets: LISTS_ONLY_PAGE });
  hosts.push(listsOnly);
  const usual = await seeded(USUAL_PRACTICES);
  hosts.push(usual);
  const empty = await startDevHost();
  hosts.push(empty);
  console.log(
    `seeded ${PRACTICES} practices with ${PRACTICES * CONTACTS_PER_PRACTICE} contacts for the page and for the lists-only page, and ${USUAL_PRACTICES} with ${USUAL_PRACTICES * CONTACTS_PER_PRACTICE}, in ${Date.now() - seedStart} ms`,
  );
  const browser = await launchBrowser();
  try {
    await navigationFigures(browser, large, listsOnly, usual, empty);
    await responseFigures(browser, large);
    await markSentFigures(browser, large);
  } finally {
    await browser.close();
    await stopAll();
  }
}

await main();
