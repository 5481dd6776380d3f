// The mail queue in Chromium against the real dev host, whose opener records the URLs it
// accepts instead of starting a mail client: a run started from the page, walked letter by
// letter, resumed after the host restarts, and a letter too long for a mail link.
import assert from "node:assert/strict";
import { beforeEach, test } from "node:test";
import { openApp, screenshot, startDevHost, withApp } from "./harness.mjs";
import { seed, until } from "./contacts-seed.mjs";

const CLINICS = [
  {
    name: "Alpha Peds",
    category: "Pediatrician",
    city: "Austin",
    contacts: [
      {
        salutation: "Dr.",
        first_name: "Ann",
        last_name: "Avery",
        title: "MD",
        email: "ann@alpha.test",
      },
      { first_name: "Ben", last_name: "Baker", title: "NP", email: "ben@alpha.test" },
      { first_name: "Cal", last_name: "Cole", title: "MD", email: "" },
    ],
  },
  {
    name: "Beta Skin",
    category: "Derm",
    city: "Boston",
    contacts: [
      { first_name: "Dee", last_name: "Dunn", title: "MD", email: "dee@beta.test" },
      { first_name: "Eve", last_name: "Ely", title: "MD", email: "eve@beta.test" },
      { first_name: "Fay", last_name: "Fox", title: "MD", email: "fay@beta.test" },
      { first_name: "Gus", last_name: "Gray", title: "MD", email: "gus@beta.test" },
    ],
  },
];

const PEDS = {
  category: "Pediatrician",
  title: "MD",
  subject: "Leaflet for {{first_name}}",
  body: "Dear {{name}},\nnews for {{practice_name}} in {{practice_city}}.\nBest",
};
const DERM = {
  category: "Derm",
  title: "MD",
  subject: "Skin news, {{last_name}}",
  body: "Hello {{name}} of {{practice_name}}.",
};

let host;
let page;
let openedEarlier;
let ids;

withApp((app) => {
  ({ host, page } = app);
  page.setDefaultTimeout(5000);
});

beforeEach(async () => {
  await host.invoke("discard_mail_queue");
  await seed(host, CLINICS);
  for (const { id } of await host.invoke("get_templates")) {
    await host.invoke("delete_template", { id });
  }
  for (const template of [PEDS, DERM]) await host.invoke("upsert_template", { template });
  ids = Object.fromEntries(
    (await host.invoke("get_contacts")).map((contact) => [contact.first_name, contact.id]),
  );
  // Fay was written to just now: within the follow-up window.
  await host.invoke("record_email_sent", {
    id: ids.Fay,
    template_category: "Derm",
    template_title: "MD",
    subject: "Earlier",
  });
  await page.setViewportSize({ width: 1200, height: 800 });
  await page.goto(host.url);
  await page.getByRole("region", { name: "Alpha Peds", exact: true }).waitFor();
  openedEarlier = (await host.opened()).length;
});

const dialog = (where = page) => where.getByRole("dialog");
const heading = (where = page) => dialog(where).getByRole("heading");
const button = (name, where = page) => where.getByRole("button", { name, exact: true });
const body = () => dialog().getByRole("textbox", { name: "Body" });
const newlyOpened = async () => (await host.opened()).slice(openedEarlier);
const mailto = (email, subject, text) =>
  `mailto:${email}?subject=${encodeURIComponent(subject)}&body=${encodeURIComponent(text)}`;

/** Waits for the composer to show the letter at `place` of `count`. */
async function letter(place, count, name, where = page) {
  await until(
    async () =>
      (await heading(where).innerText())
        .replace(/\s*·\s*/g, " · ")
        .includes(`${place} of ${count} · ${name}`) &&
      (await dialog(where)
        .getByText(`Letter ${place} of ${count}: ${name.replace(" · ", ", ")}`)
        .count()) === 1,
    `letter ${place} of ${count} to ${name}`,
  );
}

async function startFromThePage({ look = false } = {}) {
  await button("E-mail the 7 shown").click();
  await dialog().getByText("5 of 7 get a letter.").waitFor();
  assert.match(await dialog().innerText(), /Left out: 1 without address/);
  assert.match(await dialog().innerText(), /Left out: 1 e-mailed within the last 30 days/);
  if (look) {
    await page.setViewportSize({ width: 900, height: 600 });
    await screenshot(page, "mail-queue-start-900x600");
  }
  // Ticking the box takes the recent one in; unticked again, it is left out.
  await page.getByRole("checkbox", { name: "include recently e-mailed" }).check();
  await dialog().getByText("6 of 7 get a letter.").waitFor();
  await page.getByRole("checkbox", { name: "include recently e-mailed" }).uncheck();
  await button("Start (5 letters)").click();
}

/** Each letter's e-mails in its contact's history, as subjects. */
async function emailedSubjects(name) {
  const history = await host.invoke("get_contact_history", { id: ids[name] });
  return history.filter(({ kind }) => kind === "emailed").map(({ subject }) => subject);
}

test("a run of five over two templates sends four and skips one, each letter its contact's", async () => {
  await startFromThePage({ look: true });
  await letter(1, 5, "Dr. Ann Avery · Alpha Peds");
  assert.match(await heading().innerText(), /Not e-mailed before/);
  for (const size of [
    { width: 900, height: 600 },
    { width: 1280, height: 800 },
  ]) {
    await page.setViewportSize(size);
    await screenshot(page, `mail-queue-composer-${size.width}x${size.height}`);
  }
  await button("Send & next").click();
  await letter(2, 5, "Ben Baker · Alpha Peds");
  await button("Skip").click();
  await letter(3, 5, "Dee Dunn · Beta Skin");
  // Ctrl+Enter sends from the field the cursor is in.
  await body().focus();
  await page.keyboard.press("Control+Enter");
  await letter(4, 5, "Eve Ely · Beta Skin");
  await button("Back").click();
  await letter(3, 5, "Dee Dunn · Beta Skin");
  await dialog().getByText("Sent in this run already").waitFor();
  await button("Next").click();
  await letter(4, 5, "Eve Ely · Beta Skin");
  await button("Send & next").click();
  await letter(5, 5, "Gus Gray · Beta Skin");
  await button("Send & next").click();

  await dialog()
    .getByRole("heading", { name: /E-mailing finished/ })
    .waitFor();
  assert.match(
    await dialog().innerText(),
    /4 sent, 1 skipped, 1 without address, 1 e-mailed recently/,
  );
  for (const size of [
    { width: 900, height: 600 },
    { width: 1280, height: 800 },
  ]) {
    await page.setViewportSize(size);
    await screenshot(page, `mail-queue-summary-${size.width}x${size.height}`);
  }

  assert.deepEqual(await newlyOpened(), [
    mailto(
      "ann@alpha.test",
      "Leaflet for Ann",
      "Dear Dr. Ann Avery,\nnews for Alpha Peds in Austin.\nBest",
    ),
    mailto("dee@beta.test", "Skin news, Dunn", "Hello Dee Dunn of Beta Skin."),
    mailto("eve@beta.test", "Skin news, Ely", "Hello Eve Ely of Beta Skin."),
    mailto("gus@beta.test", "Skin news, Gray", "Hello Gus Gray of Beta Skin."),
  ]);
  for (const [name, subjects] of [
    ["Ann", ["Leaflet for Ann"]],
    ["Ben", []],
    ["Cal", []],
    ["Dee", ["Skin news, Dunn"]],
    ["Eve", ["Skin news, Ely"]],
    ["Gus", ["Skin news, Gray"]],
  ]) {
    assert.deepEqual(await emailedSubjects(name), subjects, name);
  }

  // A line of the summary lists its contacts, each opening the contact.
  await button("1 without address").click();
  await button("Cal Cole", dialog()).click();
  await dialog()
    .getByRole("heading", { name: /Cal Cole/ })
    .waitFor();
  await page.keyboard.press("Escape");
  await button("Show the summary").click();
  await button("Done").click();
  await button("E-mail the 7 shown").waitFor();
  assert.equal(await host.invoke("get_mail_queue"), null);
});

test("the text kept for the rest is filled in afresh for each contact", async () => {
  await startFromThePage();
  await letter(1, 5, "Dr. Ann Avery · Alpha Peds");
  await body().fill((await body().inputValue()).replace("news", "a leaflet"));
  await page.setViewportSize({ width: 900, height: 600 });
  await screenshot(page, "mail-queue-edited-900x600");
  await button("Use this text for the rest").click();
  await dialog()
    .getByText(/This text now goes to the 4 letters left after this one/)
    .waitFor();
  await button("Send & next").click();
  await letter(2, 5, "Ben Baker · Alpha Peds");
  assert.equal(
    await body().inputValue(),
    "Dear Ben Baker,\na leaflet for Alpha Peds in Austin.\nBest",
  );
  await button("Send & next").click();
  // The kept text came from the paediatric letter: the dermatology contacts get it too.
  await letter(3, 5, "Dee Dunn · Beta Skin");
  assert.equal(
    await body().inputValue(),
    "Dear Dee Dunn,\na leaflet for Beta Skin in Boston.\nBest",
  );
  await button("Send & next").click();
  await letter(4, 5, "Eve Ely · Beta Skin");
  assert.deepEqual(await newlyOpened(), [
    mailto(
      "ann@alpha.test",
      "Leaflet for Ann",
      "Dear Dr. Ann Avery,\na leaflet for Alpha Peds in Austin.\nBest",
    ),
    mailto(
      "ben@alpha.test",
      "Leaflet for Ben",
      "Dear Ben Baker,\na leaflet for Alpha Peds in Austin.\nBest",
    ),
    mailto(
      "dee@beta.test",
      "Leaflet for Dee",
      "Dear Dee Dunn,\na leaflet for Beta Skin in Boston.\nBest",
    ),
  ]);
});

test("a contact deleted while queued is skipped with a word", async () => {
  await startFromThePage();
  await letter(1, 5, "Dr. Ann Avery · Alpha Peds");
  await host.invoke("delete_contacts", { ids: [ids.Ben] });
  await button("Send & next").click();
  await letter(3, 5, "Dee Dunn · Beta Skin");
  await dialog().getByText("Ben Baker was deleted since the run started and is skipped.").waitFor();
});

test("Escape asks before leaving a run with letters left, and the page offers to continue it", async () => {
  await startFromThePage();
  await letter(1, 5, "Dr. Ann Avery · Alpha Peds");
  await button("Send & next").click();
  await letter(2, 5, "Ben Baker · Alpha Peds");
  const questions = [];
  page.on("dialog", (question) => {
    questions.push(question.message());
    return questions.length === 1 ? question.dismiss() : question.accept();
  });
  await page.keyboard.press("Escape");
  await until(async () => questions.length === 1, "the question");
  assert.match(questions[0], /^Stop e-mailing\? 4 letters are left/);
  await letter(2, 5, "Ben Baker · Alpha Peds");
  await page.keyboard.press("Escape");
  await dialog().waitFor({ state: "detached" });
  page.removeAllListeners("dialog");
  await button("Continue e-mailing (4 left)").waitFor();
});

test("a letter too long for a mail link goes by the clipboard, its address and subject opened", async () => {
  const long = `${"A long paragraph about the new leaflet. ".repeat(60)}End.`;
  await host.invoke("upsert_template", { template: { ...DERM, title: "Long", body: long } });
  const templates = await host.invoke("get_templates");
  const template = templates.find(({ title }) => title === "Long");
  await host.invoke("start_mail_queue", {
    ids: [ids.Dee],
    template_id: template.id,
    include_recent: false,
    follow_up_days: 30,
  });
  await page.context().grantPermissions(["clipboard-read", "clipboard-write"], {
    origin: new URL(host.url).origin,
  });
  await page.goto(host.url);
  await button("Continue e-mailing (1 left)").click();
  await letter(1, 1, "Dee Dunn · Beta Skin");
  await dialog()
    .getByText(/This letter is too long to hand to the mail program whole/)
    .waitFor();
  await page.setViewportSize({ width: 900, height: 600 });
  await screenshot(page, "mail-queue-long-letter-900x600");
  await button("Copy text and open").click();
  await dialog()
    .getByRole("heading", { name: /E-mailing finished/ })
    .waitFor();
  assert.deepEqual(await newlyOpened(), [
    `mailto:dee@beta.test?subject=${encodeURIComponent("Skin news, Dunn")}`,
  ]);
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), long);
  assert.deepEqual(await emailedSubjects("Dee"), ["Skin news, Dunn"]);
});

// Last: it stops the host the other tests share.
test("after the program restarts in the middle of a run, the page offers to continue it", async () => {
  await startFromThePage();
  await letter(1, 5, "Dr. Ann Avery · Alpha Peds");
  await button("Send & next").click();
  await letter(2, 5, "Ben Baker · Alpha Peds");
  await button("Skip").click();
  await letter(3, 5, "Dee Dunn · Beta Skin");

  // The same database under a new host: the run is where it was left.
  await host.stop({ keepFiles: true });
  const again = await startDevHost({ dir: host.dir });
  const app = await openApp(again);
  try {
    app.page.setDefaultTimeout(5000);
    const offer = button("Continue e-mailing (3 left)", app.page);
    await offer.waitFor();
    for (const size of [
      { width: 900, height: 600 },
      { width: 1280, height: 800 },
    ]) {
      await app.page.setViewportSize(size);
      await screenshot(app.page, `mail-queue-continue-${size.width}x${size.height}`);
    }
    await offer.click();
    await letter(3, 5, "Dee Dunn · Beta Skin", app.page);
    await button("Send & next", app.page).click();
    await letter(4, 5, "Eve Ely · Beta Skin", app.page);
    assert.deepEqual(await again.opened(), [
      mailto("dee@beta.test", "Skin news, Dunn", "Hello Dee Dunn of Beta Skin."),
    ]);
  } finally {
    await app.browser.close();
    await again.stop();
  }
});
