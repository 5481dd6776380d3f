// Browser timing of selection and bulk actions on the contacts page, served by the real dev
// host to Debian's Chromium, at 5,000 practices and 50,000 contacts:
//   (a) "Select all 50,000 shown" in the flat view, and Escape clearing it: from the input
//       event to the next frame painted, median of the runs within one frame (16.7 ms);
//   (b) a bulk "Mark sent" on the 10,000 contacts of one category, and its Undo, from the
//       click to the notification painted with the page's lists loaded again, against the
//       floor measured in the same page just before: the same lists fetched and read once,
//       which any write's reload costs (at most 2x, fastest of the runs).
// Exits with status 1 when a target is missed.
// Run: node bench/browser/selection-bench.mjs  (needs the built dev host and interface)
import { loadavg } from "node:os";
import { contact, launchBrowser, practice, startDevHost } from "../../tests/e2e/harness.mjs";
import { listenForResponse, timeResponse } from "./response-timing.mjs";

const PRACTICES = 5000;
const CONTACTS_PER_PRACTICE = 10;
const CATEGORIES = ["Pediatrics", "Family Medicine", "Dermatology", "Cardiology", "Urgent Care"];
const RUNS = 5;
const FRAME_MS = 1000 / 60;

function sampleData() {
  return Array.from({ length: PRACTICES }, (_, p) => ({
    practice: practice({ name: `Practice ${(p * 7919) % PRACTICES}`, category: CATEGORIES[p % 5] }),
    contacts: Array.from({ length: CONTACTS_PER_PRACTICE }, (_, c) =>
      contact({
        first_name: `First${c}`,
        last_name: `Last${(p * 31 + c) % 977}`,
        email: `p${p}.c${c}@example.org`,
      }),
    ),
  }));
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1)} ms`;

function report(label, ratio, limit, detail) {
  const verdict = ratio <= limit ? "ok" : "MISSED";
  console.log(
    `${label}: ratio ${ratio.toFixed(2)} (limit ${limit.toFixed(2)}) ${verdict}  [${detail}; load average ${loadavg()[0].toFixed(2)}]`,
  );
  if (ratio > limit) process.exitCode = 1;
}

/** From a click to the first listed row painted with its new status (`status`, the start of
 *  its status cell's text), which the page shows once the write is committed and its lists
 *  are loaded again. */
async function timeToStatus(page, act, status) {
  const start = await page.evaluate(() => performance.now());
  await act();
  await page.waitForFunction(
    (wanted) =>
      document
        .querySelector("table[aria-rowcount] tbody tr[data-index='0']")
        ?.innerText.includes(wanted),
    status,
    { polling: "raf" },
  );
  const end = await page.evaluate(
    () => new Promise((resolve) => requestAnimationFrame(() => resolve(performance.now()))),
  );
  return end - start;
}

/** The page's lists fetched and read once, as a reload after a write asks for them. */
function listsFloor() {
  return (async () => {
    const token = document.querySelector('meta[name="quorvel-token"]').content;
    const start = performance.now();
    await Promise.all(
      ["get_practices_with_contacts", "get_contacts", "get_templates"].map((name) =>
        fetch(`/invoke/${name}`, {
          method: "POST",
          headers: { "X-Quorvel-Token": token, "Content-Type": "application/json" },
          body: "{}",
        }).then((response) => response.json()),
      ),
    );
    return performance.now() - start;
  })();
}

const host = await startDevHost();
const browser = await launchBrowser();
try {
  const data = sampleData();
  for (let i = 0; i < data.length; i += 500) {
    await host.invoke("import_contacts", { practices: data.slice(i, i + 500) });
  }
  const page = await browser.newPage({ viewport: { width: 1200, height: 800 }, locale: "en-US" });
  page.setDefaultTimeout(120000);
  await page.goto(host.url);
  await page.locator("section").first().waitFor();
  await page.getByRole("button", { name: "Flat", exact: true }).click();
  await page.locator("table[aria-rowcount] tbody tr[data-index]").first().waitFor();

  const selectAll = page.getByRole("checkbox", { name: /^Select all 50,?000 shown$/ });
  const selecting = [];
  const clearing = [];
  for (let run = 0; run < RUNS; run += 1) {
    selecting.push(await timeResponse(page, () => selectAll.click(), listenForResponse, "click"));
    await page.getByRole("region", { name: "Selection" }).waitFor();
    clearing.push(
      await timeResponse(page, () => page.keyboard.press("Escape"), listenForResponse, "keydown"),
    );
    await page.getByRole("region", { name: "Selection" }).waitFor({ state: "detached" });
  }
  report(
    "select all 50,000 shown / one frame",
    median(selecting) / FRAME_MS,
    1,
    `median ${ms(median(selecting))}`,
  );
  report(
    "clear 50,000 with Escape / one frame",
    median(clearing) / FRAME_MS,
    1,
    `median ${ms(median(clearing))}`,
  );

  await page.getByRole("button", { name: "Pediatrics", exact: true }).first().click();
  await page.getByRole("checkbox", { name: /^Select all 10,?000 shown$/ }).click();
  const floors = [];
  const marks = [];
  const undos = [];
  for (let run = 0; run < RUNS; run += 1) {
    floors.push(await page.evaluate(listsFloor));
    marks.push(
      await timeToStatus(
        page,
        () =>
          page
            .getByRole("region", { name: "Selection" })
            .getByRole("button", { name: "Mark sent" })
            .click(),
        "Sent",
      ),
    );
    undos.push(await timeToStatus(page, () => page.keyboard.press("Control+z"), "Pending"));
  }
  const floor = Math.min(...floors);
  report(
    "bulk mark of 10,000, committed and painted / the lists read once",
    Math.min(...marks) / floor,
    2,
    `fastest ${ms(Math.min(...marks))} against ${ms(floor)}`,
  );
  report(
    "its undo, committed and painted / the lists read once",
    Math.min(...undos) / floor,
    2,
    `fastest ${ms(Math.min(...undos))} against ${ms(floor)}`,
  );
} finally {
  await browser.close();
  await host.stop();
}
