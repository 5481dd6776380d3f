// Starts the real dev host on a fresh temporary database and drives Debian's Chromium
// against it. Every end-to-end test file uses this.
import { execFileSync, spawn } from "node:child_process";
import { mkdtempSync, mkdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before } from "node:test";
import { clearTimeout, setTimeout } from "node:timers";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const outputDir = path.join(root, "test-output", "e2e");
// The build folder (`make BUILD=...` sets it) that holds the dev host.
const buildDir = path.resolve(root, process.env.QUORVEL_BUILD ?? "build");

/**
 * Starts the build's `quorvel-devhost --port 0 --no-launch` on a new database. With `launch` the
 * opener hands URLs to the system for real, in a desktop that knows no program at all: every
 * open fails the way it does on a machine without a mail program. `assets` serves another
 * folder's page in place of the interface. `dir` starts it on the database a host stopped
 * with `keepFiles` left there, as the program starts again after it ended. The first letter's
 * question for the user's details is answered (with none) unless `askDetails` is set, so that
 * the composer opens at once.
 */
export async function startDevHost({
  launch = false,
  assets,
  dir: earlier,
  askDetails = false,
} = {}) {
  const dir = earlier ?? mkdtempSync(path.join(tmpdir(), "quorvel-e2e-"));
  const db = path.join(dir, "quorvel.db");
  const bareDesktop = {
    HOME: dir,
    XDG_DATA_HOME: path.join(dir, "data"),
    XDG_DATA_DIRS: path.join(dir, "system-data"),
    XDG_CONFIG_HOME: path.join(dir, "config"),
    XDG_CONFIG_DIRS: path.join(dir, "system-config"),
  };
  const child = spawn(
    path.join(buildDir, "quorvel-devhost"),
    [
      "--port",
      "0",
      ...(launch ? [] : ["--no-launch"]),
      ...(assets ? ["--assets", assets] : []),
      "--db",
      db,
    ],
    {
      stdio: ["ignore", "pipe", "inherit"],
      env: launch ? { ...process.env, ...bareDesktop } : process.env,
    },
  );
  const ready = await new Promise((resolve, reject) => {
    let seen = "";
    const timer = setTimeout(() => reject(new Error(`dev host not ready: ${seen}`)), 15000);
    child.stdout.on("data", (chunk) => {
      seen += chunk;
      const match = /listening on (http:\/\/127\.0\.0\.1:\d+\/) token=([0-9a-f]{32})/.exec(seen);
      if (match) {
        clearTimeout(timer);
        resolve({ url: match[1], token: match[2] });
      }
    });
    child.on("exit", (code) => reject(new Error(`dev host exited with ${code}: ${seen}`)));
  });

  /** Calls the back end over the same HTTP bridge the page uses; throws the error text. */
  async function invoke(name, args = {}) {
    const response = await fetch(`${ready.url}invoke/${name}`, {
      method: "POST",
      headers: { "X-Quorvel-Token": ready.token, "Content-Type": "application/json" },
      body: JSON.stringify(args),
    });
    const value = await response.json();
    if (!response.ok) throw new Error(value);
    return value;
  }

  async function opened() {
    const response = await fetch(`${ready.url}opened`, {
      headers: { "X-Quorvel-Token": ready.token },
    });
    return response.json();
  }

  async function stop({ keepFiles = false } = {}) {
    child.kill("SIGTERM");
    await new Promise((resolve) =>
      child.exitCode !== null ? resolve() : child.on("exit", resolve),
    );
    if (!keepFiles) rmSync(dir, { recursive: true, force: true });
  }

  /** Runs SQL on the database file behind the host's back, as another program could. */
  function sql(statements) {
    execFileSync("sqlite3", [db, statements]);
  }

  if (!askDetails) await invoke("save_sender_profile", { profile: NO_DETAILS });

  // `dir` holds the database and its backups folder.
  return { url: ready.url, token: ready.token, dir, pid: child.pid, invoke, opened, stop, sql };
}

/** Launches headless Chromium. */
export function launchBrowser() {
  return chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: [
      "--headless",
      "--no-sandbox",
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
      "--disable-quic",
      // Headless Chromium still builds the address bar's pop-up pages, two renderers per new
      // context that take over a second of processor time while the page under test loads.
      "--disable-features=WebUIOmniboxPopup,WebUIOmniboxAimPopup,WebUIOmniboxFullPopup,PreloadTopChromeWebUI",
    ],
  });
}

/**
 * Opens the dev host's page in a new headless Chromium; returns the browser, the page and
 * the page's console messages as they arrive.
 */
export async function openApp(host, { width = 1200, height = 800 } = {}) {
  const browser = await launchBrowser();
  // The interface writes numbers and dates in the browser's locale; the tests read en-US,
  // whatever language the machine running them is set to.
  const page = await browser.newPage({ viewport: { width, height }, locale: "en-US" });
  const consoleMessages = [];
  page.on("console", (message) => consoleMessages.push(message.text()));
  await page.goto(host.url);
  return { browser, page, consoleMessages };
}

/**
 * One dev host and one browser for all the tests of the file or suite this is called in:
 * started before the first test, closed after the last. `ready` receives the host and what
 * openApp returns, once the page has loaded.
 */
export function withApp(ready, hostOptions = {}) {
  let host;
  let browser;
  before(async () => {
    host = await startDevHost(hostOptions);
    const app = await openApp(host);
    browser = app.browser;
    await ready({ host, ...app });
  });
  after(async () => {
    await browser?.close();
    await host?.stop();
  });
}

/** Holds every call of `command` from the page until `release()`; `sent()` counts them. */
export async function holdCalls(page, command) {
  let sent = 0;
  let release;
  const held = new Promise((resolve) => (release = resolve));
  await page.route(`**/invoke/${command}`, async (route) => {
    sent += 1;
    await held;
    await route.continue();
  });
  return { sent: () => sent, release };
}

/** The window sizes every touched page and dialog is looked at in: the smallest allowed, a
 *  usual one, and the smallest at 150% zoom (two thirds of its CSS pixels). */
export const LOOKED_AT_SIZES = [
  { name: "900x600", viewport: { width: 900, height: 600 }, deviceScaleFactor: 1 },
  { name: "1280x800", viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 },
  { name: "900x600-zoom150", viewport: { width: 600, height: 400 }, deviceScaleFactor: 1.5 },
];

/** Whether the element lies wholly inside the window, after scrolling it into view. */
export async function onScreen(locator) {
  await locator.scrollIntoViewIfNeeded();
  return locator.evaluate((element) => {
    const at = element.getBoundingClientRect();
    return at.left >= 0 && at.top >= 0 && at.right <= innerWidth && at.bottom <= innerHeight;
  });
}

/** Saves a screenshot under test-output/e2e for a person to look at. */
export async function screenshot(page, name) {
  mkdirSync(outputDir, { recursive: true });
  await page.screenshot({ path: path.join(outputDir, `${name}.png`), fullPage: true });
}

/** Screenshots at the smallest window and a common one, named `${name}-WxH`; the window is
 *  left at the second. */
export async function screenshotsAtBothSizes(page, name) {
  for (const [width, height] of [
    [900, 600],
    [1280, 800],
  ]) {
    await page.setViewportSize({ width, height });
    await screenshot(page, `${name}-${width}x${height}`);
  }
}

/** A workbook from tests/fixtures as the file chooser hands it over. */
export function sampleFile(name) {
  return {
    name,
    mimeType: "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
    buffer: readFileSync(path.join(root, "tests", "fixtures", name)),
  };
}

// The empty records the interface starts new ones from, made from the back end's field lists.
const emptyRecords = JSON.parse(
  readFileSync(path.join(root, "ui", "api", "generated", "emptyRecords.json"), "utf8"),
);

/** The user's details, none given. */
export const NO_DETAILS = { ...emptyRecords.SenderProfile };

/** A practice record with every field a call must give, for seeding through the bridge. */
export function practice(fields) {
  return { ...emptyRecords.Practice, ...fields };
}

/** A contact record with every field a call must give, for seeding through the bridge. */
export function contact(fields) {
  return { ...emptyRecords.Contact, ...fields };
}
