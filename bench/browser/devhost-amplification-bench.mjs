// Small requests that once took gigabytes, against the real dev host: each is answered (or
// refused) within a memory bound, printed beside its figure. Exits with status 1 when one is
// missed. Memory, not time: the figures hold on any machine and under any load.
// Run: node bench/browser/devhost-amplification-bench.mjs  (needs the built dev host in build/,
// or in the folder QUORVEL_BUILD names)
import { readFileSync } from "node:fs";
import { contact, practice, startDevHost } from "../../tests/e2e/harness.mjs";

/** A field of /proc/<pid>/status in MiB. */
function statusMiB(pid, field) {
  const status = readFileSync(`/proc/${pid}/status`, "utf8");
  return Number(new RegExp(`^${field}:\\s+(\\d+) kB`, "m").exec(status)[1]) / 1024;
}

/** Calls the host; answers the HTTP status and the body's text. */
async function call(host, name, body) {
  const response = await fetch(`${host.url}invoke/${name}`, {
    method: "POST",
    headers: { "X-Quorvel-Token": host.token, "Content-Type": "application/json" },
    body,
  });
  return { status: response.status, text: await response.text() };
}

function report(what, figure, limit, unit, detail) {
  const ok = figure <= limit;
  console.log(
    `${what}: ${figure.toFixed(2)}${unit} (limit ${limit}${unit}) ${ok ? "ok" : "MISSED"}  [${detail}]`,
  );
  if (!ok) process.exitCode = 1;
}

/** Runs `work` on a fresh host; answers the peak resident size it added, in MiB. */
async function peakOf(work) {
  const host = await startDevHost();
  try {
    await call(host, "get_stats", "{}");
    const before = statusMiB(host.pid, "VmRSS");
    const answer = await work(host);
    return { added: statusMiB(host.pid, "VmHWM") - before, before, answer };
  } finally {
    await host.stop();
  }
}

// A CSV of 20,000 rows in the two-column-groups layout, about 2 MB.
function csvOfRows(rows) {
  let text = "Practice Name,Type,Veeva ID,Phone,Street,City,State,Zip,Sent,Name,Title,Email\n";
  for (let i = 0; i < rows; i += 1) {
    text += `Practice ${i},Peds,V${i},555,1 Main,Rye,NY,10580,,Ann Lee ${i},MD,a${i}@x.test\n`;
  }
  return Buffer.from(text).toString("base64");
}

// 1. Previews left open: the host's size stops growing however many are made.
{
  const host = await startDevHost();
  try {
    const body = JSON.stringify({ data: csvOfRows(20_000), sheet: "S" });
    let afterWarmUp = 0;
    for (let preview = 1; preview <= 300; preview += 1) {
      await call(host, "host.preview_delimited", body);
      if (preview === 30) afterWarmUp = statusMiB(host.pid, "VmRSS");
    }
    const after = statusMiB(host.pid, "VmRSS");
    report(
      "300 previews of a 2 MB CSV without closing them, resident size after the 300th against after the 30th",
      after / afterWarmUp,
      1.3,
      "x",
      `after 30 ${afterWarmUp.toFixed(0)} MiB, after 300 ${after.toFixed(0)} MiB`,
    );
  } finally {
    await host.stop();
  }
}

// 2. CSV bombs: refused within a small multiple of the file, however it is padded.
for (const [what, byte] of [
  ["line breaks", "\n"],
  ["commas", ","],
]) {
  const size = 100 << 20;
  const body = JSON.stringify({ data: Buffer.alloc(size, byte).toString("base64"), sheet: "S" });
  const { added, answer } = await peakOf((host) => call(host, "host.read_delimited", body));
  report(
    `a 100 MiB CSV of nothing but ${what}, peak memory added against the file's size`,
    added / (size / 1048576),
    8,
    "x",
    `${added.toFixed(0)} MiB; answered ${answer.status} ${answer.text.slice(0, 60)}`,
  );
}

// 3. One sheet or one contact named many times: refused before any answer is built.
{
  const { added, answer } = await peakOf(async (host) => {
    const opened = await call(
      host,
      "host.preview_delimited",
      JSON.stringify({ data: csvOfRows(20_000), sheet: "S" }),
    );
    const { preview } = JSON.parse(opened.text);
    const sheets = new Array(100_000).fill(0);
    return call(host, "host.preview_practices", JSON.stringify({ preview, sheets }));
  });
  report(
    "a preview's sheet named 100,000 times, peak memory added",
    added,
    64,
    " MiB",
    `answered ${answer.status} ${answer.text.slice(0, 60)}`,
  );
}
{
  const { added, answer } = await peakOf(async (host) => {
    await call(
      host,
      "import_contacts",
      JSON.stringify({
        practices: [
          { practice: practice({ name: "P" }), contacts: [contact({ first_name: "A" })] },
        ],
      }),
    );
    const [stored] = JSON.parse((await call(host, "get_contacts", "{}")).text);
    return call(
      host,
      "host.export_csv",
      JSON.stringify({ ids: new Array(4_000_000).fill(stored.id) }),
    );
  });
  report(
    "a CSV export naming one contact 4,000,000 times, peak memory added",
    added,
    256,
    " MiB",
    `answered ${answer.status} ${answer.text.slice(0, 70)}`,
  );
}
