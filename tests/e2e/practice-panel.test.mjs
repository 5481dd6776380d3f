// The practice panel in Chromium against the real dev host: a visit with two contacts and a
// next step logged from it, then seen on the card, in both contacts' panels and on the Today
// page; the call plan set from the panel; Log visit and Log call from the keyboard.
import assert from "node:assert/strict";
import { beforeEach, test } from "node:test";
import { screenshot, withApp } from "./harness.mjs";
import { clearPractices, eventually, seed, texts } from "./contacts-seed.mjs";

let host;
let page;

withApp((app) => {
  ({ host, page } = app);
  page.setDefaultTimeout(5000);
});

const two = (value) => String(value).padStart(2, "0");
const today = () => {
  const now = new Date();
  return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
};

let alpha;

beforeEach(async () => {
  await clearPractices(host);
  [alpha] = await seed(host, [
    {
      name: "Alpha Clinic",
      category: "Pediatrician",
      city: "Briarcliff",
      contacts: [
        {
          salutation: "Dr.",
          first_name: "Jane",
          last_name: "Smith",
          title: "MD",
          email: "j@a.test",
        },
        { first_name: "Olga", last_name: "Old", title: "NP", email: "o@a.test" },
      ],
    },
  ]);
  await host.invoke("set_visit_interval", { practice_id: alpha.practice.id, weeks: 2 });
  await page.goto(host.url);
  await card().getByText("No visit yet · due today").waitFor();
});

const card = () => page.getByRole("region", { name: "Alpha Clinic" });
const drawer = () => page.getByRole("dialog", { name: "Alpha Clinic" });
const toasts = () => texts(page.locator("[role=status] > div"));

test("a visit logged from the practice panel shows on the card, in both contacts' panels and on Today", async () => {
  await card().getByRole("button", { name: "Alpha Clinic", exact: true }).click();
  await drawer().getByRole("group", { name: "Timeline" }).getByText("Nothing logged yet").waitFor();
  await page.setViewportSize({ width: 900, height: 600 });
  await screenshot(page, "practice-panel-900x600");
  await page.setViewportSize({ width: 1200, height: 800 });

  await drawer().getByRole("button", { name: "Log visit" }).click();
  const dialog = page.getByRole("dialog", { name: "Log visit" });
  await dialog.getByRole("checkbox", { name: /Jane Smith/ }).check();
  await dialog.getByRole("checkbox", { name: /Olga Old/ }).check();
  await dialog.getByRole("textbox", { name: "Note" }).fill("Samples for the spring");
  await dialog.getByLabel("Next step on").fill(today());
  const stepText = dialog.getByRole("textbox", { name: "Next step", exact: true });
  await stepText.fill("Bring the new leaflet");
  await stepText.press("Enter");
  await dialog.waitFor({ state: "detached" });
  await eventually(toasts, ["✓Visit logged"]);

  await card().getByText("Last visit today · due in 14 d").waitFor();
  const timeline = drawer().getByRole("list", { name: "Timeline" });
  await timeline.getByText("Dr. Jane Smith, Olga Old").waitFor();
  // The timeline is read again after the write and may be drawn anew meanwhile.
  await eventually(
    async () => /Visit\s*Seen[\s\S]*Samples for the spring/.test(await timeline.innerText()),
    true,
  );
  await drawer()
    .getByRole("group", { name: "Next step" })
    .getByText("Bring the new leaflet")
    .waitFor();
  await page.setViewportSize({ width: 1280, height: 800 });
  await screenshot(page, "practice-panel-1280x800");
  await page.setViewportSize({ width: 1200, height: 800 });

  // Each contact's own panel lists the visit; the practice panel opens them.
  for (const name of ["Dr. Jane Smith", "Olga Old"]) {
    await page.getByRole("dialog", { name: /Alpha Clinic|Jane Smith|Olga Old/ }).waitFor();
    if (name === "Olga Old") {
      await page.keyboard.press("Escape");
      await card().getByRole("button", { name: "Alpha Clinic", exact: true }).click();
    }
    await drawer().getByRole("button", { name, exact: true }).click();
    const contactPanel = page.getByRole("dialog", { name });
    await contactPanel
      .getByRole("list", { name: "Visits and calls" })
      .getByText("Samples for the spring")
      .waitFor();
  }

  await page.keyboard.press("Escape");
  await page.getByRole("button", { name: /^Today/ }).click();
  await page
    .getByRole("region", { name: "Next steps" })
    .getByText("Bring the new leaflet")
    .waitFor();
});

test("the call plan is set from the panel, and its next step is done or changed there", async () => {
  await host.invoke("set_next_step", {
    practice_id: alpha.practice.id,
    due: today(),
    text: "Call about samples",
  });
  await card().getByRole("button", { name: "Alpha Clinic", exact: true }).click();
  const plan = drawer().getByRole("group", { name: "Call plan" });
  await plan.getByRole("combobox", { name: "Visit every" }).selectOption("4");
  await eventually(toasts, ["✓Call plan saved"]);
  assert.equal(
    (await host.invoke("get_call_plan", { today: today() }))[0].practice_interval_weeks,
    4,
  );

  const step = drawer().getByRole("group", { name: "Next step" });
  await step.getByRole("button", { name: "Change" }).click();
  await step
    .getByRole("textbox", { name: "Next step", exact: true })
    .fill("Call about the new samples");
  await step.getByRole("textbox", { name: "Next step", exact: true }).press("Enter");
  await step.getByText("Call about the new samples").waitFor();
  await step.getByRole("button", { name: "Done" }).click();
  await step.getByText("None open").waitFor();
});

test("a category's interval set from the panel makes its practices without their own due by it", async () => {
  await host.invoke("set_visit_interval", { practice_id: alpha.practice.id, weeks: null });
  const threeWeeksAgo = new Date(Date.now() - 21 * 24 * 60 * 60 * 1000);
  await host.invoke("log_activity", {
    activity: {
      practice_id: alpha.practice.id,
      kind: "visit",
      at: `${threeWeeksAgo.getFullYear()}-${two(threeWeeksAgo.getMonth() + 1)}-${two(threeWeeksAgo.getDate())}T10:00`,
      outcome: "Seen",
      contact_ids: [],
      note: "",
    },
  });
  await page.reload();
  await card()
    .getByText(/Last visit 3 w ago$/)
    .waitFor();

  await card().getByRole("button", { name: "Alpha Clinic", exact: true }).click();
  const plan = drawer().getByRole("group", { name: "Call plan" });
  await plan
    .getByRole("combobox", { name: "Weeks for all Pediatrician practices" })
    .selectOption("2");
  await eventually(toasts, ["✓Category interval saved"]);
  await plan.getByText("Follows its category’s interval").waitFor();
  await card().getByText("Last visit 3 w ago · overdue by 7 d").waitFor();
  assert.deepEqual(await host.invoke("get_category_intervals"), [
    { category: "Pediatrician", weeks: 2 },
  ]);
  await page.setViewportSize({ width: 900, height: 600 });
  await screenshot(page, "practice-panel-category-interval-900x600");
  await page.setViewportSize({ width: 1200, height: 800 });

  await page.keyboard.press("Escape");
  await page.getByRole("button", { name: /^Today/ }).click();
  await page
    .getByRole("region", { name: "Visits due" })
    .getByText("Alpha Clinic")
    .first()
    .waitFor();

  // "none" takes the default away again: the practice has no interval left.
  await page.getByRole("button", { name: "Contacts", exact: true }).click();
  await card().getByRole("button", { name: "Alpha Clinic", exact: true }).click();
  await plan
    .getByRole("combobox", { name: "Weeks for all Pediatrician practices" })
    .selectOption("0");
  await card()
    .getByText(/Last visit 3 w ago$/)
    .waitFor();
  assert.deepEqual(await host.invoke("get_category_intervals"), []);
});

test("Log visit and Log call are a key away on a practice's focused line, as their tooltips say", async () => {
  const visit = card().getByRole("button", { name: "Log visit at Alpha Clinic" });
  assert.equal(await visit.getAttribute("title"), "Log visit (V)");
  assert.equal(
    await card().getByRole("button", { name: "Log call at Alpha Clinic" }).getAttribute("title"),
    "Log call (C)",
  );
  // The practice's line is a row of the list's grid: V and C press its buttons.
  const line = card().getByRole("group", { name: /^Alpha Clinic, / });
  await line.focus();
  await page.keyboard.press("c");
  const dialog = page.getByRole("dialog", { name: "Log call" });
  await dialog.waitFor();
  // The call's outcome is chosen, and Enter in the time field logs it.
  await dialog.getByRole("combobox", { name: "Outcome" }).selectOption("No answer");
  await dialog.getByLabel("When").press("Enter");
  await dialog.waitFor({ state: "detached" });
  await eventually(toasts, ["✓Call logged"]);
  await line.focus();
  await page.keyboard.press("v");
  await page.getByRole("dialog", { name: "Log visit" }).waitFor();
});
