// Failures the user must see, and figures that must agree with the page: in Chromium against
// a dev host whose opener really hands URLs to a desktop that has no mail program.
import assert from "node:assert/strict";
import { beforeEach, test } from "node:test";
import { sampleFile, screenshot, withApp } from "./harness.mjs";
import { clearPractices, eventually, seed, texts } from "./contacts-seed.mjs";

let host;
let page;

withApp(
  (app) => {
    ({ host, page } = app);
    page.setDefaultTimeout(5000);
  },
  { launch: true },
);

beforeEach(async () => {
  page.removeAllListeners("dialog");
});

const CLINIC = {
  name: "Alpha Clinic",
  category: "Derm",
  contacts: [
    { first_name: "Jane", last_name: "Smith", email: "jane@alpha.test" },
    { first_name: "Pat", last_name: "Plus", email: "+plus@alpha.test" },
    { first_name: "Sam", last_name: "Space", email: " space@alpha.test" },
    { first_name: "Dot", last_name: "Lead", email: ".dot@alpha.test" },
    { first_name: "Élodie", last_name: "Accent", email: "élodie@alpha.test" },
    { first_name: "Una", last_name: "Score", email: "_una@alpha.test" },
  ],
};

const dialog = () => page.getByRole("dialog");
const contactRow = (name) => page.getByRole("row", { name: new RegExp(name) });
const sendButton = () => dialog().getByRole("button", { name: "Open in Outlook" });
const toasts = () => texts(page.locator("[role=status] > div"));
const pills = () => texts(page.locator("header > div:last-child > span"));
const emailed = async (lastName) =>
  (await host.invoke("get_contacts")).find((c) => c.last_name === lastName).emailed;

async function openSeeded(entries = [CLINIC]) {
  await seed(host, entries);
  await page.goto(host.url);
  await page.getByRole("heading", { name: "Contacts" }).waitFor();
}

async function compose(name) {
  await contactRow(name)
    .getByRole("button", { name: /^Compose/ })
    .click();
  await dialog().waitFor();
}

test("without a mail program, sending says why, keeps the composer and its text, marks nothing", async () => {
  await openSeeded();
  await compose("Jane Smith");
  await dialog().getByRole("textbox", { name: "Subject" }).fill("Still here");
  await sendButton().click();

  const said = dialog().getByRole("alert");
  await said
    .getByText("No mail program is set up to write e-mails. Copy the letter instead?")
    .waitFor();
  assert.match(await said.innerText(), /The system said: \S/);
  assert.equal(await dialog().getByRole("textbox", { name: "Subject" }).inputValue(), "Still here");
  assert.equal(await emailed("Smith"), false);

  await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
  await said.getByRole("button", { name: "Copy letter" }).click();
  await said.getByText("Copied: paste it into any mail program.").waitFor();
  const letter = await page.evaluate(() => navigator.clipboard.readText());
  const body = await dialog().getByRole("textbox", { name: "Body" }).inputValue();
  assert.equal(letter, `To: jane@alpha.test\nSubject: Still here\n\n${body}`);
  assert.deepEqual(await toasts(), [], "no notification covers the dialog");
  await screenshot(page, "compose-no-mail-program");
  await dialog().getByRole("button", { name: "Cancel" }).click();
});

test("an address the opener refuses is explained before sending, by the opener's own rule", async () => {
  await openSeeded();
  const cases = [
    ["Jane Smith", "jane@alpha.test", true],
    ["Pat Plus", "+plus@alpha.test", false],
    ["Sam Space", " space@alpha.test", false],
    ["Dot Lead", ".dot@alpha.test", false],
    ["Élodie Accent", "élodie@alpha.test", true],
    ["Una Score", "_una@alpha.test", true],
  ];
  for (const [name, address, accepted] of cases) {
    await compose(name);
    assert.equal(await sendButton().isDisabled(), !accepted, name);
    const reason = dialog().getByText(/cannot be handed to the mail program/);
    assert.equal(await reason.count(), accepted ? 0 : 1, name);
    if (!accepted) {
      assert.match(await reason.innerText(), /must begin with a letter, a digit or _/);
      const described = await sendButton().getAttribute("aria-describedby");
      assert.ok(described, "the button names its reason");
      assert.equal(await page.locator(`#${described}`).innerText(), await reason.innerText());
    }
    // The host's own check agrees: it refuses exactly the addresses the composer refused.
    const url = `mailto:${address.replace(/ /g, "%20")}?subject=S&body=B`;
    const refusal = await host.invoke("host.open_url", { path: url }).then(
      () => "",
      (error) => error.message,
    );
    assert.equal(/not allowed/.test(refusal), !accepted, `${name}: ${refusal}`);
    await page.keyboard.press("Escape");
    await dialog().waitFor({ state: "detached" });
  }
  await compose("Pat Plus");
  await screenshot(page, "compose-refused-address");
  await page.keyboard.press("Escape");
});

test("the header and sidebar figures follow every write, not only page switches", async () => {
  await openSeeded([
    { name: "North", category: "Peds", contacts: [{ last_name: "A", email: "a@x.test" }] },
    { name: "South", category: "Derm" },
  ]);
  await eventually(pills, ["Practices: 2", "Contacts: 1", "Sent: 0 (0%)"]);

  await contactRow("A")
    .getByRole("button", { name: /^Mark sent/ })
    .click();
  await eventually(pills, ["Practices: 2", "Contacts: 1", "Sent: 1 (100%)"]);

  page.once("dialog", (prompt) => prompt.accept());
  await page
    .getByRole("region", { name: "South" })
    .getByRole("button", { name: /^Delete/ })
    .click();
  await eventually(pills, ["Practices: 1", "Contacts: 1", "Sent: 1 (100%)"]);
  await eventually(() => texts(page.locator("aside li")), ["Peds: 1 practice"]);

  await page.getByRole("button", { name: "Import", exact: true }).click();
  await dialog().locator('input[type="file"]').setInputFiles(sampleFile("sample-workbook.xlsx"));
  await dialog()
    .getByRole("button", { name: /^Import \d+ practices$/ })
    .click();
  await dialog().getByText("Import complete").waitFor();
  await dialog().getByRole("button", { name: "Done" }).click();
  const stats = await host.invoke("get_stats");
  assert.ok(stats.total_practices > 1);
  const percent = Math.round((stats.sent / stats.with_email) * 100);
  await eventually(pills, [
    `Practices: ${stats.total_practices}`,
    `Contacts: ${stats.total_contacts}`,
    `Sent: ${stats.sent} (${percent}%)`,
  ]);
  await eventually(
    async () =>
      (await page.locator("h1 + p").innerText()).endsWith(`${stats.total_contacts} total`),
    true,
  );
});

test("an empty database welcomes the user with what to do first", async () => {
  await clearPractices(host);
  await page.goto(host.url);
  const welcome = page.getByRole("region", { name: "Welcome" });
  await welcome.waitFor();
  assert.match(await welcome.innerText(), /e-?mail/i);
  assert.deepEqual(await texts(welcome.getByRole("button")), ["Import from Excel", "Add Contact"]);
  assert.equal(await page.getByText("No practices match your filters").count(), 0);
  await screenshot(page, "contacts-welcome");

  await welcome.getByRole("button", { name: "Import from Excel" }).click();
  await dialog().getByRole("heading", { name: "Import from Excel" }).waitFor();
  await page.keyboard.press("Escape");
  await dialog().waitFor({ state: "detached" });

  await page.getByRole("button", { name: "Flat", exact: true }).click();
  await welcome.getByRole("button", { name: "Add Contact" }).click();
  await dialog().getByRole("heading", { name: "Add Contact" }).waitFor();
  await page.keyboard.press("Escape");
  await dialog().waitFor({ state: "detached" });
  assert.equal(await page.getByText("No contacts match your filters").count(), 0);

  // Practices that the filters hide are not an empty database.
  await openSeeded([{ name: "North", category: "Peds" }]);
  await page.getByPlaceholder("Search name, email, practice…").fill("nothing like it");
  await page.getByText("No practices match your filters").waitFor();
  assert.equal(await welcome.count(), 0);
});
