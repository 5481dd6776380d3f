// A notification at the smallest window covers no control: the selection bar stands above it,
// and the list's last row can be scrolled out from under it.
import assert from "node:assert/strict";
import { test } from "node:test";
import { screenshot, withApp } from "./harness.mjs";
import { eventually, seed, texts } from "./contacts-seed.mjs";

let host;
let page;

withApp((app) => {
  ({ host, page } = app);
  page.setDefaultTimeout(5000);
});

const overlaps = (a, b) =>
  a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

/** The controls in `scope` that any of the notifications' boxes overlaps, by name. */
async function covered(notifications, scope) {
  const boxes = await Promise.all((await notifications.all()).map((one) => one.boundingBox()));
  const hits = [];
  for (const control of await scope.locator("button, input").all()) {
    const other = await control.boundingBox();
    if (other && boxes.some((box) => overlaps(box, other))) {
      hits.push((await control.getAttribute("aria-label")) ?? (await control.innerText()));
    }
  }
  return hits;
}

test("a notification covers neither the selection bar's buttons nor the last row's", async () => {
  const contacts = Array.from({ length: 16 }, (_, index) => ({
    first_name: `Person${String(index).padStart(2, "0")}`,
    last_name: "Row",
    email: `p${index}@a.test`,
  }));
  await seed(host, [{ name: "Alpha Clinic", category: "Derm", contacts }]);
  await page.setViewportSize({ width: 900, height: 600 });
  await page.goto(host.url);
  await page.getByRole("button", { name: "Flat", exact: true }).click();
  const rows = page.locator("table[aria-rowcount] tbody tr");
  await rows.first().waitFor();

  await page.getByRole("checkbox", { name: "Select Person00 Row", exact: true }).click();
  const bar = page.getByRole("region", { name: "Selection" });
  await bar.getByRole("button", { name: "Mark sent" }).click();
  const notification = page.locator("[role=status] > div");
  await bar.getByRole("button", { name: "Mark unsent" }).click();
  // Two notifications: the stack is as tall as it is on a busy day.
  await eventually(async () => (await texts(notification)).length, 2);
  await page.waitForFunction(() => document.getAnimations().length === 0);
  assert.deepEqual(await covered(notification, bar), []);
  await screenshot(page, "notification-above-selection-900x600");

  await bar.getByRole("button", { name: "Clear the selection" }).click();
  await bar.waitFor({ state: "detached" });
  const main = page.locator("main");
  await main.evaluate((element) => element.scrollTo(0, element.scrollHeight));
  const last = rows.filter({ hasText: "Person15" });
  await last.waitFor();
  await page.waitForFunction(() => {
    const scroller = document.querySelector("main");
    return scroller.scrollTop + scroller.clientHeight >= scroller.scrollHeight - 1;
  });
  assert.equal((await texts(notification)).length, 2);
  assert.deepEqual(await covered(notification, last), []);
  await screenshot(page, "notification-below-last-row-900x600");
});
