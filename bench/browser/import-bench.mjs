// Browser timing of a large import through the real dialog, reader and back end: a workbook of
// 10 sheets × 10,000 rows (split-column layout; 20,000 practices with 80,000 contacts).
//   floor: the reader's own time, the workbook's bytes sent to the dev host and its answer
//          taken as text;
//   file chosen -> preview in the dialog: within 2x the floor, judged on the fastest run,
//          repetitions interleaved with the floor's; the longest task of the page's thread
//          meanwhile is reported beside it (painting waits for it);
//   import button -> "Import complete": reported only, with the page's longest task;
//   the dev host's memory for one preview of the workbook, before the page has asked for
//          anything: its resident size with the preview kept, and its highest point while
//          reading, against its size before (reported only).
// Exits with status 1 when a target is missed.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { loadavg, tmpdir } from "node:os";
import path from "node:path";
import { performance } from "node:perf_hooks";
import { openApp, startDevHost } from "../../tests/e2e/harness.mjs";
import { SHEETS, importWorkbookBytes } from "../import-workbook.mjs";

const RUNS = 3;
const ms = (value) => `${value.toFixed(0)} ms`;
const mib = (value) => `${value.toFixed(0)} MiB`;

/** A field of /proc/<pid>/status in MiB. */
function statusMiB(pid, field) {
  const line = readFileSync(`/proc/${pid}/status`, "utf8")
    .split("\n")
    .find((text) => text.startsWith(`${field}:`));
  return Number(/(\d+) kB/.exec(line)[1]) / 1024;
}

/** One preview of the workbook straight from its bytes, and what the dev host holds then. */
async function previewMemory(host, bytes) {
  const before = statusMiB(host.pid, "VmRSS");
  const response = await postBytes(host, "host.preview_workbook", bytes);
  const answer = await response.json();
  if (!response.ok) throw new Error(answer);
  const kept = statusMiB(host.pid, "VmRSS");
  const peak = statusMiB(host.pid, "VmHWM");
  await host.invoke("host.close_preview", { preview: answer.preview });
  return { before, kept, peak };
}

/** A call that takes the file's bytes as they are. */
const postBytes = (host, name, bytes) =>
  fetch(`${host.url}invoke-bytes/${name}`, {
    method: "POST",
    headers: { "X-Quorvel-Token": host.token, "Content-Type": "application/octet-stream" },
    body: bytes,
  });

/** The reader alone, as the dev host serves it: bytes in, answer text out. */
async function readerFloor(host, bytes) {
  const start = performance.now();
  const response = await postBytes(host, "host.read_workbook", bytes);
  const text = await response.text();
  if (!response.ok) throw new Error(text);
  return performance.now() - start;
}

/**
 * Runs in the page: notes when the file input reports the chosen file, and the first frame
 * painted with the preview after it, both on the page's own clock. (Waiting for the text from
 * the test's side would poll ever more slowly, up to half a second apart, and time the polling.)
 */
function watchPreview() {
  window.__longestTask = 0;
  window.__chosen = undefined;
  window.__previewed = undefined;
  window.__tasks?.disconnect();
  window.__tasks = new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      window.__longestTask = Math.max(window.__longestTask, entry.duration);
    }
  });
  window.__tasks.observe({ type: "longtask" });
  document.addEventListener("change", (event) => (window.__chosen = event.timeStamp), {
    capture: true,
    once: true,
  });
  const watch = new MutationObserver(() => {
    if (!document.body.textContent.includes("Ready to import:")) return;
    watch.disconnect();
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => (window.__previewed = performance.now());
      channel.port2.postMessage(null);
    });
  });
  watch.observe(document.body, { childList: true, subtree: true, characterData: true });
}

/** Opens the dialog, chooses the file and waits for the preview; the dialog stays open. */
async function chooseToPreview(page, file) {
  await page.getByRole("button", { name: "Import", exact: true }).click();
  const dialog = page.getByRole("dialog");
  await dialog.getByText("Select Excel file").waitFor();
  await page.evaluate(watchPreview);
  await dialog.locator('input[type="file"]').setInputFiles(file);
  await page.waitForFunction(() => window.__previewed !== undefined, null, { timeout: 300000 });
  const { chosen, previewed, longestTask } = await page.evaluate(() => ({
    chosen: window.__chosen,
    previewed: window.__previewed,
    longestTask: window.__longestTask,
  }));
  return { dialog, time: previewed - chosen, longestTask };
}

const host = await startDevHost();
const app = await openApp(host);
const folder = mkdtempSync(path.join(tmpdir(), "quorvel-import-bench-"));
try {
  const bytes = importWorkbookBytes();
  // Chosen from a file on disk, as a person would: handing the bytes over the automation
  // protocol instead took longer than the preview itself and would be timed with it.
  const file = path.join(folder, "large.xlsx");
  writeFileSync(file, bytes);
  const { page } = app;
  const onDisk = readFileSync(file);
  const memory = await previewMemory(host, onDisk);

  const floors = [];
  const previews = [];
  let dialog;
  for (let run = 0; run < RUNS; run += 1) {
    floors.push(await readerFloor(host, onDisk));
    const preview = await chooseToPreview(page, file);
    previews.push(preview);
    dialog = preview.dialog;
    if (run < RUNS - 1) await dialog.getByRole("button", { name: "Cancel" }).click();
  }
  await page.evaluate(() => (window.__longestTask = 0));
  const previewed = performance.now();
  await dialog.getByRole("button", { name: /^Import [\d,]+ practices/ }).click();
  await dialog.getByText("Import complete").waitFor({ timeout: 300000 });
  const imported = performance.now() - previewed;
  const importLongestTask = await page.evaluate(() => window.__longestTask);

  const stats = await host.invoke("get_stats");
  const floor = Math.min(...floors);
  const fastest = previews.reduce((a, b) => (b.time < a.time ? b : a));
  const ratio = fastest.time / floor;
  const load = loadavg()[0].toFixed(2);
  console.log(`workbook: ${(bytes.length / 1048576).toFixed(1)} MiB, ${SHEETS} sheets`);
  console.log(`stored: ${stats.total_practices} practices, ${stats.total_contacts} contacts`);
  console.log(
    `file chosen -> preview, against the reader's own time: ratio ${ratio.toFixed(2)} (limit 2.00) ${ratio <= 2 ? "ok" : "MISSED"}  [fastest ${ms(fastest.time)}, runs ${previews.map((p) => ms(p.time)).join(", ")}; reader fastest ${ms(floor)}; longest task of the page ${ms(Math.max(...previews.map((p) => p.longestTask)))}; load average ${load}]`,
  );
  console.log(
    `import button -> "Import complete": ${ms(imported)}  [longest task of the page ${ms(importLongestTask)}; load average ${load}]`,
  );
  console.log(
    `dev host memory for one preview: ${mib(memory.kept)} resident with the preview kept, ${mib(memory.peak)} at the highest point while reading  [${mib(memory.before)} before]`,
  );
  if (ratio > 2) process.exitCode = 1;
} finally {
  await app.browser.close();
  await host.stop();
  rmSync(folder, { recursive: true, force: true });
}
