// Resident memory of the dev host over 50 workbook reads that alternate between the import
// benchmarks' 10-sheet workbook (27 MB) and its first 3 sheets: the size after the 50th read
// against the size after the first. Freed memory a connection thread keeps would make it climb
// with every read. Target: within 1.3x. Exits with status 1 when missed.
// Run: node bench/browser/devhost-reads-memory-bench.mjs  (needs the built dev host in build/,
// or in the folder QUORVEL_BUILD names)
import { readFileSync } from "node:fs";
import { loadavg } from "node:os";
import { setTimeout as sleep } from "node:timers/promises";
import { startDevHost } from "../../tests/e2e/harness.mjs";
import { importWorkbookBytes } from "../import-workbook.mjs";

const READS = 50;
const LIMIT = 1.3;

/** A field of /proc/<pid>/status in MiB. */
function statusMiB(pid, field) {
  const line = readFileSync(`/proc/${pid}/status`, "utf8")
    .split("\n")
    .find((text) => text.startsWith(`${field}:`));
  return Number(/(\d+) kB/.exec(line)[1]) / 1024;
}

/** One read of `bytes` by the workbook reader, its answer taken whole. */
async function read(host, bytes) {
  const response = await fetch(`${host.url}invoke-bytes/host.read_workbook`, {
    method: "POST",
    headers: { "X-Quorvel-Token": host.token, "Content-Type": "application/octet-stream" },
    body: bytes,
  });
  const text = await response.text();
  if (!response.ok) throw new Error(`host.read_workbook failed: ${text.slice(0, 200)}`);
}

/** The size once the host has handed back what the answer freed. */
async function settledMiB(host) {
  await sleep(1000);
  return statusMiB(host.pid, "VmRSS");
}

async function main() {
  const workbooks = [importWorkbookBytes(), importWorkbookBytes(3)];
  const host = await startDevHost();
  try {
    const start = statusMiB(host.pid, "VmRSS");
    await read(host, workbooks[0]);
    const first = await settledMiB(host);
    for (let index = 1; index < READS; index += 1) {
      await read(host, workbooks[index % 2]);
    }
    const last = await settledMiB(host);
    const peak = statusMiB(host.pid, "VmHWM");
    const ratio = last / first;
    console.log(
      `dev host resident memory after ${READS} alternating workbook reads (${(workbooks[0].length / 1048576).toFixed(0)} and ${(workbooks[1].length / 1048576).toFixed(0)} MB), against after the first: ratio ${ratio.toFixed(2)} (limit ${LIMIT.toFixed(2)}) ${ratio <= LIMIT ? "ok" : "MISSED"}  [at start ${start.toFixed(0)} MiB, after the first ${first.toFixed(0)} MiB, after the last ${last.toFixed(0)} MiB, peak ${peak.toFixed(0)} MiB; load average ${loadavg()[0].toFixed(2)}]`,
    );
    if (ratio > LIMIT) process.exitCode = 1;
  } finally {
    await host.stop();
  }
}

await main();
