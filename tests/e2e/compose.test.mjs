// The e-mail composer in Chromium against the real dev host, whose opener records the URLs
// it accepts instead of starting a mail client.
import assert from "node:assert/strict";
import { beforeEach, test } from "node:test";
import { holdCalls, screenshot, withApp } from "./harness.mjs";
import { seed, until } from "./contacts-seed.mjs";

const CLINIC = {
  name: "Alpha Clinic",
  category: "Pediatrician",
  city: "Briarcliff",
  state: "NY",
  phone: "(914) 555-0100",
  contacts: [
    {
      salutation: "Dr.",
      first_name: "Jane",
      last_name: "Smith",
      title: "md",
      email: "jane@alpha.test",
      phone: "555-0101",
    },
    { first_name: "Bo", last_name: "Blank", email: "   " },
    { first_name: "Dot", last_name: "Lead", email: ".dot@alpha.test" },
  ],
};

const LONG_SUBJECT = "A dermatology subject that runs on well past forty-five characters";
const TEMPLATES = [
  {
    category: "Pediatrician",
    title: "NP",
    subject: "For {{first_name}} {{title}}",
    body: "{{email}} / {{phone}}",
  },
  { category: "Dermatology", title: "MD", subject: LONG_SUBJECT, body: "Derm body" },
  {
    category: "pediatrician",
    title: "MD",
    subject: "Hello {{name}} & co?",
    body:
      "Dear {{salutation}} {{last_name}},\n" +
      "{{practice_name}} of {{practice_city}}, {{practice_state}} ({{category}}), " +
      "call {{practice_phone}}. {{zip}} {{ name }} {{{first_name}}}",
  },
];
const BEST_SUBJECT = "Hello Dr. Jane Smith & co?";
const BEST_BODY =
  "Dear Dr. Smith,\n" +
  "Alpha Clinic of Briarcliff, NY (Pediatrician), call (914) 555-0100. {{zip}} {{ name }} {Jane}";

let host;
let page;
let consoleMessages;
let openedEarlier;

withApp((app) => {
  ({ host, page, consoleMessages } = app);
  page.setDefaultTimeout(5000);
});

beforeEach(async () => {
  await page.unrouteAll();
  await seed(host, [CLINIC]);
  await replaceTemplates(TEMPLATES);
  await page.goto(host.url);
  await contactRow("Jane Smith").waitFor();
  consoleMessages.length = 0;
  openedEarlier = (await host.opened()).length;
});

async function replaceTemplates(templates) {
  for (const { id } of await host.invoke("get_templates")) {
    await host.invoke("delete_template", { id });
  }
  for (const template of templates) await host.invoke("upsert_template", { template });
}

const contactRow = (name) => page.getByRole("row", { name: new RegExp(name) });
const dialog = () => page.getByRole("dialog");
const selector = () => dialog().locator('[aria-haspopup="listbox"]');
const options = () => dialog().getByRole("option");
const subject = () => dialog().getByRole("textbox", { name: "Subject" });
const body = () => dialog().getByRole("textbox", { name: "Body" });
const sendButton = () => dialog().getByRole("button", { name: "Open in Outlook" });
const message = async () => ({
  subject: await subject().inputValue(),
  body: await body().inputValue(),
});
const toastTexts = () =>
  page.locator("[role=status] > div > span:nth-of-type(2)").allTextContents();
/** The URLs the opener accepted during the current test. */
const newlyOpened = async () => (await host.opened()).slice(openedEarlier);
const emailed = async (lastName) =>
  (await host.invoke("get_contacts")).find((c) => c.last_name === lastName).emailed;

async function compose(name) {
  await contactRow(name).getByRole("button", { name: "Compose" }).click();
  await dialog().waitFor();
}

async function chooseTemplate(option) {
  await selector().click();
  await options().filter({ hasText: option }).click();
  assert.equal(await options().count(), 0, "choosing closes the list");
}

test("composes from the best template, changes and clears it, sends and marks the contact", async () => {
  await compose("Jane Smith");
  assert.match(
    await dialog().getByRole("heading").innerText(),
    /^Compose Email\s+Dr\. Jane Smith\s*·\s*Alpha Clinic$/,
  );
  assert.equal(await selector().innerText(), "[pediatrician] MD — Hello {{name}} & co?");
  assert.deepEqual(await message(), { subject: BEST_SUBJECT, body: BEST_BODY });
  assert.equal(await dialog().getByRole("alert").count(), 0, "no warning with an address");
  assert.match(await dialog().innerText(), /To\s+Dr\. Jane Smith\s*<jane@alpha\.test>/i);
  assert.deepEqual(
    await dialog()
      .locator("code", { hasText: /^\{\{\w+\}\}$/ })
      .allTextContents(),
    [
      "{{name}}",
      "{{first_name}}",
      "{{last_name}}",
      "{{title}}",
      "{{practice_name}}",
      "{{practice_city}}",
      "{{practice_phone}}",
      "{{category}}",
      "{{my_name}}",
      "{{my_company}}",
      "{{my_phone}}",
      "{{signature}}",
    ],
  );

  await selector().click();
  assert.deepEqual(
    (await options().allInnerTexts()).map((text) => text.replace(/\s+/g, " ")),
    [
      `Dermatology MD ${LONG_SUBJECT}`,
      "Pediatrician NP For {{first_name}} {{title}}",
      "pediatrician MD Hello {{name}} & co?",
      "— clear template —",
    ],
  );
  assert.deepEqual(await options().evaluateAll((entries) => entries.map((e) => e.ariaSelected)), [
    "false",
    "false",
    "true",
    "false",
  ]);
  await screenshot(page, "compose-template-list");
  await selector().click();
  assert.equal(await options().count(), 0, "the selector closes the list again");

  await subject().fill("my own words");
  await chooseTemplate("Dermatology");
  assert.equal(await selector().innerText(), `[Dermatology] MD — ${LONG_SUBJECT.slice(0, 45)}…`);
  assert.deepEqual(await message(), { subject: LONG_SUBJECT, body: "Derm body" });

  await chooseTemplate("For {{first_name}}");
  assert.deepEqual(await message(), { subject: "For Jane md", body: "jane@alpha.test / 555-0101" });

  await chooseTemplate("— clear template —");
  assert.equal(await selector().innerText(), "— no template selected —");
  assert.deepEqual(await message(), { subject: BEST_SUBJECT, body: BEST_BODY });

  await body().fill("kept");
  await chooseTemplate("— clear template —");
  assert.equal(await body().inputValue(), "kept", "choosing the selected entry changes nothing");

  await subject().fill("A & B?");
  await body().fill("Line one\nLine two ✓");
  await screenshot(page, "compose-ready");
  await sendButton().click();

  await dialog().waitFor({ state: "detached" });
  assert.deepEqual(await newlyOpened(), [
    "mailto:jane@alpha.test?subject=A%20%26%20B%3F&body=Line%20one%0ALine%20two%20%E2%9C%93",
  ]);
  await until(async () => (await toastTexts()).includes("Marked as sent ✓"), "the notification");
  await until(async () => (await contactRow("Jane Smith").innerText()).includes("Sent"), "Sent");
  assert.equal(await emailed("Smith"), true);
});

test("a double click on the send button opens the mail client once and marks once", async () => {
  // The opener's answer is held back, so the second click lands while the first is pending.
  const calls = await holdCalls(page, "host.open_url");
  await compose("Jane Smith");
  // The letter keeps its template's unknown tag: the first press warns of it.
  await sendButton().click();
  await dialog().getByText("⚠ {{zip}} is not a merge tag and goes out as written").waitFor();
  await sendButton().dblclick();
  await until(async () => calls.sent() > 0, "the open request");
  calls.release();

  await dialog().waitFor({ state: "detached" });
  await until(async () => (await toastTexts()).includes("Marked as sent ✓"), "the notification");
  await until(async () => (await contactRow("Jane Smith").innerText()).includes("Sent"), "Sent");
  assert.equal(calls.sent(), 1);
  assert.deepEqual(await newlyOpened(), [
    `mailto:jane@alpha.test?subject=${encodeURIComponent(BEST_SUBJECT)}&body=${encodeURIComponent(BEST_BODY)}`,
  ]);
  assert.deepEqual(await toastTexts(), ["Marked as sent ✓"]);
});

test("a contact whose e-mail is only spaces gets the warning and cannot send", async () => {
  await compose("Bo Blank");
  assert.equal(
    await dialog().getByRole("alert").innerText(),
    "⚠ No email address on file — edit this contact to add one.",
  );
  assert.equal(await sendButton().isDisabled(), true);
  await screenshot(page, "compose-no-email");
  await sendButton().evaluate((button) => button.click());
  await page.waitForTimeout(300);
  assert.deepEqual(await newlyOpened(), []);
  assert.equal(await dialog().isVisible(), true);
  assert.equal(await emailed("Blank"), false);
});

test("an address the opener refuses is explained, and the message cannot be sent to it", async () => {
  // The opener accepts only URLs whose address begins with a word character.
  await compose("Dot Lead");
  await subject().fill("Still here");
  assert.equal(await sendButton().isDisabled(), true);
  assert.match(
    await dialog().getByRole("alert").innerText(),
    /cannot be handed to the mail program/,
  );
  await sendButton().evaluate((button) => button.click());
  await page.waitForTimeout(300);

  assert.equal(await dialog().isVisible(), true);
  assert.equal(await subject().inputValue(), "Still here");
  assert.deepEqual(await newlyOpened(), []);
  assert.equal(await emailed("Lead"), false);
  assert.deepEqual(await toastTexts(), []);

  await dialog().getByRole("button", { name: "Cancel" }).click();
  await dialog().waitFor({ state: "detached" });
});

test("an address cannot add recipients or headers to the message", async () => {
  const jane = (await host.invoke("get_contacts")).find((c) => c.last_name === "Smith");
  await host.invoke("upsert_contact", {
    contact: { ...jane, email: "jane?cc=boss&bcc=x#@alpha.test" },
  });
  await page.goto(host.url);
  await compose("Jane Smith");
  await subject().fill("S");
  await body().fill("B");
  await sendButton().click();
  await dialog().waitFor({ state: "detached" });
  assert.deepEqual(await newlyOpened(), [
    "mailto:jane%3Fcc=boss%26bcc=x%23@alpha.test?subject=S&body=B",
  ]);

  // More than one address (an imported sheet's, say) is refused before anything is sent.
  await host.invoke("upsert_contact", {
    contact: { ...jane, email: "jane@alpha.test?cc=boss@alpha.test&bcc=x@y.test#" },
  });
  await page.goto(host.url);
  await compose("Jane Smith");
  assert.match(
    await dialog().getByRole("alert").innerText(),
    /^⚠ This address cannot be used: An address has exactly one @/,
  );
  assert.equal(await sendButton().isDisabled(), true);
});

test("with no templates the composer starts empty and offers only clearing", async () => {
  await replaceTemplates([]);
  await page.goto(host.url);
  await compose("Jane Smith");
  assert.equal(await selector().innerText(), "— no template selected —");
  assert.deepEqual(await message(), { subject: "", body: "" });
  await selector().click();
  assert.deepEqual(await options().allInnerTexts(), ["— clear template —"]);
  // The first Escape closes the list, the second the dialog.
  await page.keyboard.press("Escape");
  assert.equal(await options().count(), 0);
  await page.keyboard.press("Escape");
  await dialog().waitFor({ state: "detached" });
  assert.equal(await emailed("Smith"), false);
});

test("a template of another category is named as such, and empty or unknown tags are warned of before sending", async () => {
  await seed(host, [
    {
      name: "Heart Center",
      category: "Cardiology",
      contacts: [{ first_name: "Carl", title: "MD", email: "carl@heart.test" }],
    },
  ]);
  await replaceTemplates([
    {
      category: "Pediatrician",
      title: "DO",
      subject: "Pediatric Nutrition Update",
      body: "Hi Dr. {{last_name}}, {{firstname}}",
    },
  ]);
  await page.goto(host.url);
  await compose("Carl");
  const note = dialog().getByRole("button", { name: /^No template for / });
  assert.equal(await note.innerText(), "No template for Cardiology · MD — using [Pediatrician] DO");
  await note.click();
  await options().first().waitFor();
  await page.keyboard.press("Escape");

  await sendButton().click();
  const warning = dialog().getByRole("alert");
  await warning.waitFor();
  assert.deepEqual(await warning.getByRole("listitem").allInnerTexts(), [
    "⚠ {{last_name}} is empty for this contact",
    "⚠ {{firstname}} is not a merge tag and goes out as written",
  ]);
  assert.deepEqual(await newlyOpened(), [], "nothing is handed over before the answer");
  await screenshot(page, "compose-warnings");
  await warning.getByRole("button", { name: "Send anyway" }).dblclick();
  await dialog().waitFor({ state: "detached" });
  assert.deepEqual(await newlyOpened(), [
    "mailto:carl@heart.test?subject=Pediatric%20Nutrition%20Update&body=Hi%20Dr.%20%2C%20%7B%7Bfirstname%7D%7D",
  ]);
});

test("a letter too long for a mail link is said so, and goes by the clipboard with its subject opened", async () => {
  await page.context().grantPermissions(["clipboard-read", "clipboard-write"], {
    origin: new URL(host.url).origin,
  });
  await compose("Jane Smith");
  const long = "Twenty words about the leaflet, written out in full for the doctor. ".repeat(30);
  await body().fill(long);
  await dialog()
    .getByText(/This letter is too long to hand to the mail program whole/)
    .waitFor();
  assert.equal(await sendButton().count(), 0, "the letter is not handed over to be cut");
  await dialog().getByRole("button", { name: "Copy text and open" }).click();

  await dialog().waitFor({ state: "detached" });
  assert.deepEqual(await newlyOpened(), [
    `mailto:jane@alpha.test?subject=${encodeURIComponent(BEST_SUBJECT)}`,
  ]);
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), long);
  await until(async () => (await toastTexts()).includes("Marked as sent ✓"), "the notification");
});
