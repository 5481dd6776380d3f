// Prints the version of the Chromium the end-to-end suite drives, so that a run's log says
// which browser its results hold for (Debian updates Chromium within a release).
import { launchBrowser } from "./harness.mjs";

const browser = await launchBrowser();
console.log(`end-to-end tests drive Chromium ${browser.version()}`);
await browser.close();
