// Resident memory of the dev host around reading 20,000 practices with 200,000 contacts:
// its size before the read, at the highest point, and once the answers are sent. Target:
// the size after returns within 1.3x of the size before. Exits with status 1 when missed.
// Run: node bench/browser/devhost-memory-bench.mjs  (needs the built dev host in build/, or in
// the folder QUORVEL_BUILD names)
import { readFileSync } from "node:fs";
import { loadavg } from "node:os";
import { setTimeout as sleep } from "node:timers/promises";
import { startDevHost } from "../../tests/e2e/harness.mjs";
import { CONTACTS_PER_PRACTICE, PRACTICES, seedSql } from "../contacts-sql.mjs";

const READS = ["get_contacts", "get_practices_with_contacts", "get_practices"];

/** A field of /proc/<pid>/status in MiB. */
function statusMiB(pid, field) {
  const line = readFileSync(`/proc/${pid}/status`, "utf8")
    .split("\n")
    .find((text) => text.startsWith(`${field}:`));
  return Number(/(\d+) kB/.exec(line)[1]) / 1024;
}

async function main() {
  const host = await startDevHost();
  try {
    host.sql(seedSql());
    await host.invoke("get_stats");
    await sleep(500);
    const before = statusMiB(host.pid, "VmRSS");
    let answered = 0;
    for (const name of READS) {
      const response = await fetch(`${host.url}invoke/${name}`, {
        method: "POST",
        headers: { "X-Quorvel-Token": host.token, "Content-Type": "application/json" },
        body: "{}",
      });
      answered += (await response.text()).length;
    }
    // The host gives memory back once an answer is sent; give it a moment to finish.
    await sleep(1000);
    const after = statusMiB(host.pid, "VmRSS");
    const peak = statusMiB(host.pid, "VmHWM");
    const ratio = after / before;
    console.log(
      `dev host resident memory after reading ${PRACTICES * CONTACTS_PER_PRACTICE} contacts (${READS.join(", ")}; ${(answered / 1048576).toFixed(0)} MB of answers), against before: ratio ${ratio.toFixed(2)} (limit 1.30) ${ratio <= 1.3 ? "ok" : "MISSED"}  [before ${before.toFixed(0)} MiB, peak ${peak.toFixed(0)} MiB, after ${after.toFixed(0)} MiB; load average ${loadavg()[0].toFixed(2)}]`,
    );
    if (ratio > 1.3) process.exitCode = 1;
  } finally {
    await host.stop();
  }
}

await main();
