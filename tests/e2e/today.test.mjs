// The field log in Chromium against the real dev host: the Today page with its due visits by
// city and its next steps, a visit logged with two contacts and a next step in one dialog and
// Enter, done and snooze, the empty state, and the planned visits exported as an iCalendar file
// that a real parser (Python's icalendar) reads.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { beforeEach, test } from "node:test";
import { fileURLToPath } from "node:url";
import { screenshot, withApp } from "./harness.mjs";
import { clearPractices, eventually, seed, texts, until } from "./contacts-seed.mjs";

let host;
let page;

withApp((app) => {
  ({ host, page } = app);
  page.setDefaultTimeout(5000);
});

const DAY = 24 * 60 * 60 * 1000;
const two = (value) => String(value).padStart(2, "0");
const localDate = (time) =>
  `${time.getFullYear()}-${two(time.getMonth() + 1)}-${two(time.getDate())}`;
const localMinute = (time) =>
  `${localDate(time)}T${two(time.getHours())}:${two(time.getMinutes())}`;
const daysFromNow = (days) => new Date(Date.now() + days * DAY);

const ALPHA = {
  name: "Alpha Clinic",
  category: "Pediatrician",
  city: "Briarcliff",
  street: "1 Main St",
  contacts: [
    { salutation: "Dr.", first_name: "Jane", last_name: "Smith", title: "MD", email: "j@a.test" },
    { first_name: "Olga", last_name: "Old", title: "NP", email: "o@a.test" },
  ],
};
const BETA = {
  name: "Beta Practice",
  category: "Family",
  city: "Armonk",
  contacts: [{ first_name: "Bea", last_name: "Bell", email: "b@b.test" }],
};
// No interval: never due.
const GAMMA = {
  name: "Gamma Care",
  category: "Family",
  city: "Chappaqua",
  contacts: [{ first_name: "Gus", last_name: "Gray", email: "g@c.test" }],
};

let alpha;
let beta;

beforeEach(async () => {
  await clearPractices(host);
  [alpha, beta] = await seed(host, [ALPHA, BETA, GAMMA]);
  // Alpha has a two-week interval and no visit yet: due today. Beta, every week, was last
  // seen three weeks ago: two weeks overdue.
  await host.invoke("set_visit_interval", { practice_id: alpha.practice.id, weeks: 2 });
  await host.invoke("set_visit_interval", { practice_id: beta.practice.id, weeks: 1 });
  await host.invoke("log_activity", {
    activity: {
      practice_id: beta.practice.id,
      kind: "visit",
      at: localMinute(daysFromNow(-21)),
      outcome: "Seen",
      contact_ids: [],
      note: "",
    },
  });
  await page.goto(host.url);
  await page.getByRole("button", { name: "Today 2 due" }).click();
  await page.getByRole("heading", { name: "Visits due" }).waitFor();
});

const toasts = () => texts(page.locator("[role=status] > div"));
const group = (city) => page.getByRole("group", { name: city });

test("the due visits are grouped by city, most overdue first", async () => {
  const cities = await texts(page.locator("section[aria-labelledby=today-visits] h3"));
  assert.deepEqual(cities, ["Armonk", "Briarcliff"]);
  assert.match(await group("Armonk").innerText(), /Beta Practice[\s\S]*overdue by 14 d/);
  assert.match(await group("Briarcliff").innerText(), /Alpha Clinic[\s\S]*due today/);
  await page.setViewportSize({ width: 1280, height: 800 });
  await screenshot(page, "today-1280x800");
  await page.setViewportSize({ width: 900, height: 600 });
  await screenshot(page, "today-900x600");
  await page.setViewportSize({ width: 1200, height: 800 });
});

test("a visit with two contacts and a next step is one dialog and Enter", async () => {
  await group("Briarcliff").getByRole("button", { name: "Log visit" }).click();
  const dialog = page.getByRole("dialog", { name: "Log visit" });
  await dialog.getByRole("checkbox", { name: /Jane Smith/ }).check();
  await dialog.getByRole("checkbox", { name: /Olga Old/ }).check();
  await dialog.getByRole("textbox", { name: "Note" }).fill("Left the spring samples");
  await dialog.getByLabel("Next step on").fill(localDate(new Date()));
  await dialog.getByRole("textbox", { name: "Next step", exact: true }).fill("Call about samples");
  await page.setViewportSize({ width: 900, height: 600 });
  await screenshot(page, "log-dialog-900x600");
  await page.setViewportSize({ width: 1280, height: 800 });
  await screenshot(page, "log-dialog-1280x800");
  await page.setViewportSize({ width: 1200, height: 800 });
  await dialog.getByRole("textbox", { name: "Next step", exact: true }).press("Enter");
  await dialog.waitFor({ state: "detached" });
  await eventually(toasts, ["✓Visit logged"]);

  // Alpha is no longer due; its next step, due today, is.
  await until(async () => (await group("Briarcliff").count()) === 0, "Alpha leaves the visits");
  const steps = page.getByRole("region", { name: "Next steps" });
  await steps.getByText("Call about samples").waitFor();
  await page.getByRole("button", { name: "Today 2 due" }).waitFor();

  // The statistics count Alpha as covered now, Beta not.
  const coverage = page.getByTestId("coverage");
  await coverage.getByText("50% (1 of 2)").waitFor();
  assert.deepEqual(await texts(coverage.locator("li")), [
    "Family0% (0 of 1)",
    "Pediatrician100% (1 of 1)",
  ]);

  // Both contacts were in the visit.
  for (const contact of alpha.contacts) {
    const activities = await host.invoke("get_contact_activities", { id: contact.id });
    assert.deepEqual(
      activities.map((a) => [a.kind, a.outcome, a.note, a.next_step?.text]),
      [["visit", "Seen", "Left the spring samples", "Call about samples"]],
    );
  }
});

test("done and snooze empty the day, which then says when the next thing is due", async () => {
  await host.invoke("set_next_step", {
    practice_id: alpha.practice.id,
    due: localDate(new Date()),
    text: "Bring the leaflet",
  });
  await page.reload();
  await page.getByRole("button", { name: "Today 3 due" }).click();
  await page.getByRole("region", { name: "Next steps" }).getByText("Bring the leaflet").waitFor();
  await page
    .getByRole("region", { name: "Next steps" })
    .getByRole("button", { name: "Done" })
    .click();
  await eventually(toasts, ["✓Next step done"]);

  await group("Armonk").getByRole("button", { name: "Snooze 1 week" }).click();
  await until(async () => (await group("Armonk").count()) === 0, "Beta is put off");
  await group("Briarcliff").getByRole("button", { name: "Snooze 1 day" }).click();
  await page.getByText("Nothing due today").waitFor();
  await page.getByText(`Next due on ${localDate(daysFromNow(1))}`).waitFor();
  await page.getByRole("button", { name: "Today", exact: true }).waitFor();
  const plan = await host.invoke("get_call_plan", { today: localDate(new Date()) });
  assert.deepEqual(
    plan.filter((p) => p.snoozed_until !== null).map((p) => [p.practice_id, p.snoozed_until]),
    [
      [alpha.practice.id, localDate(daysFromNow(1))],
      [beta.practice.id, localDate(daysFromNow(7))],
    ],
  );
});

test("the planned visits download as an iCalendar file a real parser reads", async () => {
  const [download] = await Promise.all([
    page.waitForEvent("download"),
    page.getByRole("button", { name: "Export calendar" }).click(),
  ]);
  assert.match(download.suggestedFilename(), /^Quorvel visits \d{4}-\d\d-\d\d\.ics$/);
  const file = path.join(os.tmpdir(), `quorvel-e2e-${process.pid}.ics`);
  writeFileSync(file, await download.createReadStream().then(readAll));
  const reader = path.join(
    path.dirname(fileURLToPath(import.meta.url)),
    "..",
    "export",
    "read_calendar.py",
  );
  const calendar = JSON.parse(
    execFileSync("/usr/bin/python3", [reader, file], { encoding: "utf8" }),
  );
  assert.deepEqual(
    calendar.events.map((event) => [event.summary, event.start]),
    [
      ["Visit Alpha Clinic", localDate(new Date())],
      ["Visit Beta Practice", localDate(new Date())],
    ],
  );
  await eventually(toasts, [
    `✓Exported 2 planned visits to ${download.suggestedFilename()} in your downloads`,
  ]);
});

test("the contacts page filters on 'Visit due' and sorts the flat list by 'Next visit'", async () => {
  await page.getByRole("button", { name: "Contacts" }).click();
  await page.getByRole("region", { name: "Gamma Care" }).waitFor();
  await page.getByRole("button", { name: "Visit due" }).click();
  await page.getByRole("region", { name: "Gamma Care" }).waitFor({ state: "detached" });
  assert.equal(await page.getByRole("region", { name: "Beta Practice" }).count(), 1);
  await page.getByRole("button", { name: "Visit due" }).click();

  await page.getByRole("button", { name: "Flat" }).click();
  const firstCells = () =>
    page
      .locator("table[aria-rowcount] tbody tr")
      .evaluateAll((rows) => rows.map((r) => r.cells[0].firstElementChild?.textContent ?? ""));
  await page.getByRole("button", { name: "Next visit" }).click();
  await eventually(firstCells, ["Bea Bell", "Olga Old", "Dr. Jane Smith", "Gus Gray"]);
  const beaRow = page.getByRole("row", { name: /Bea Bell/ });
  assert.equal(await beaRow.getByText("overdue by 14 d").count(), 1);
  await page.getByRole("button", { name: "Next visit" }).click();
  await eventually(firstCells, ["Olga Old", "Dr. Jane Smith", "Bea Bell", "Gus Gray"]);
});

test("a contact due for a follow-up e-mail is listed with Compose and Snooze", async () => {
  const jane = alpha.contacts.find((c) => c.last_name === "Smith");
  const longAgo = new Date(Date.now() - 45 * DAY).toISOString().slice(0, 19) + "Z";
  host.sql(
    `INSERT INTO contact_history (contact_id, at, kind) VALUES (${jane.id}, '${longAgo}', 'emailed');
     UPDATE contacts SET emailed = 1 WHERE id = ${jane.id};`,
  );
  await page.reload();
  await page.getByRole("button", { name: "Today 3 due" }).click();
  const followUps = page.getByRole("region", { name: "Follow-up e-mails" });
  await followUps.getByText("Dr. Jane Smith", { exact: true }).waitFor();
  assert.match(await followUps.innerText(), /Alpha Clinic · last e-mailed 6 w ago/);

  await followUps.getByRole("button", { name: "Compose" }).click();
  await page.getByRole("dialog", { name: /Compose/ }).waitFor();
  await page.keyboard.press("Escape");
  await page.getByRole("dialog", { name: /Compose/ }).waitFor({ state: "detached" });

  await followUps.getByRole("button", { name: "Snooze 1 week" }).click();
  await followUps.waitFor({ state: "detached" });
  await page.getByRole("button", { name: "Today 2 due" }).waitFor();
  const snoozes = execFileSync(
    "sqlite3",
    [host.dir + "/quorvel.db", "SELECT contact_id, snoozed_until FROM follow_up_snoozes"],
    { encoding: "utf8" },
  );
  assert.equal(snoozes.trim(), `${jane.id}|${localDate(daysFromNow(7))}`);
});

async function readAll(stream) {
  const chunks = [];
  for await (const chunk of stream) chunks.push(chunk);
  return Buffer.concat(chunks);
}
