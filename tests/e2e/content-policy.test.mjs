// The page under its content policy, in Chromium against the real dev host: the build's own
// script and style sheet run, nothing else does, and no other page can frame it.
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { test } from "node:test";
import { withApp } from "./harness.mjs";
import { seed, until } from "./contacts-seed.mjs";

let host;
let page;
let consoleMessages;

withApp((app) => ({ host, page, consoleMessages } = app));

const violations = () => consoleMessages.filter((m) => m.includes("Content Security Policy"));

test("the page is sent with its policy and works under it", async () => {
  await seed(host, [{ name: "North", category: "Peds", contacts: [{ last_name: "Lee" }] }]);
  consoleMessages.length = 0;
  const response = await page.goto(host.url);
  const headers = response.headers();
  assert.match(headers["content-security-policy"], /script-src 'self'/);
  assert.match(headers["content-security-policy"], /frame-ancestors 'none'/);
  assert.equal(headers["x-frame-options"], "DENY");

  // Styled, scripted and talking to the back end: the page's own parts all ran.
  await page.getByRole("region", { name: "North" }).waitFor();
  const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
  assert.notEqual(background, "rgba(0, 0, 0, 0)");
  await page.locator("nav").getByRole("button", { name: "Templates" }).click();
  await page.getByRole("heading", { name: "Templates" }).waitFor();
  assert.deepEqual(violations(), []);
});

test("a script or style the build did not ship does not run", async () => {
  await page.goto(host.url);
  await page.locator("header").waitFor();
  consoleMessages.length = 0;
  const ran = await page.evaluate(async () => {
    const script = document.createElement("script");
    script.textContent = "window.injectedRan = true;";
    document.body.append(script);
    const style = document.createElement("style");
    style.textContent = "body { outline: 7px solid red; }";
    document.head.append(style);
    await new Promise((resolve) => setTimeout(resolve, 100));
    return {
      script: window.injectedRan === true,
      style: getComputedStyle(document.body).outlineWidth === "7px",
    };
  });
  assert.deepEqual(ran, { script: false, style: false });
  await until(() => violations().length >= 2, "the two refusals in the console");
});

test("another site's page cannot show it in a frame", async () => {
  const stranger = createServer((request, response) => {
    response.setHeader("Content-Type", "text/html");
    response.end(`<!doctype html><iframe src="${host.url}"></iframe>`);
  });
  await new Promise((resolve) => stranger.listen(0, "127.0.0.1", resolve));
  try {
    await page.goto(`http://127.0.0.1:${stranger.address().port}/`);
    const frame = await (await page.locator("iframe").elementHandle()).contentFrame();
    await frame.waitForLoadState();
    // Chromium shows its own error page in place of a page that refuses the frame.
    assert.match(frame.url(), /^chrome-error:/);
    assert.equal(await frame.locator("header").count(), 0);
  } finally {
    stranger.close();
  }
});
