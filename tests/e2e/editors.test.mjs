// The contact and practice editors in Chromium against the real dev host and database.
import assert from "node:assert/strict";
import { beforeEach, test } from "node:test";
import { LOOKED_AT_SIZES, holdCalls, onScreen, screenshot, withApp } from "./harness.mjs";
import { eventually, seed, until } from "./contacts-seed.mjs";

const CLINICS = [
  {
    name: "Alpha Clinic",
    category: "Pediatrician",
    type_: "Pediatric",
    veeva_id: "V-100",
    phone: "(914) 555-0100",
    street: "1 Main St",
    city: "Austin",
    state: "Texas",
    zip: "78701",
    notes: "front desk",
    contacts: [
      {
        salutation: "Prof.",
        first_name: "Jane",
        last_name: "Smith",
        title: "MD",
        email: "jane@alpha.test",
        phone: "555-0101",
        notes: "likes mornings",
        sent: true,
      },
    ],
  },
  { name: "beta care", category: "Derm", state: "CA" },
];

let host;
let page;
let consoleMessages;
let browser;

withApp((app) => {
  ({ host, page, consoleMessages, browser } = app);
  page.setDefaultTimeout(5000);
});

beforeEach(async () => {
  await page.unrouteAll();
  await seed(host, CLINICS);
  await page.goto(host.url);
  await practiceCard("Alpha Clinic").waitFor();
  consoleMessages.length = 0;
});

const practiceCard = (name) => page.getByRole("region", { name, exact: true });
const dialog = () => page.getByRole("dialog");
/** An input, choice list or text area of the open dialog, by its label. */
const field = (name) =>
  dialog()
    .getByRole("textbox", { name, exact: true })
    .or(dialog().getByRole("combobox", { name, exact: true }));
const saveContact = () => dialog().getByRole("button", { name: /^(Save Contact|Saving…)$/ });
const toastTexts = () =>
  page.locator("[role=status] > div > span:nth-of-type(2)").allTextContents();
const storedPractices = () => host.invoke("get_practices");
const storedContacts = () => host.invoke("get_contacts");
const practiceId = async (name) => (await storedPractices()).find((p) => p.name === name).id;

/** Waits for a notification with exactly this text. */
const toast = (text) => until(async () => (await toastTexts()).includes(text), `"${text}"`);

/** A contact as the back end returns it, with its identifiers left out. */
function withoutIds({ id, practice_id, ...rest }) {
  assert.equal(typeof id, "number");
  assert.equal(typeof practice_id, "number");
  return rest;
}

test("adds a contact from a practice's row with that practice chosen", async () => {
  await practiceCard("Alpha Clinic").getByRole("button", { name: "Add contact" }).click();
  assert.equal(await dialog().getByRole("heading").innerText(), "Add Contact");
  // The choices arrive after the dialog opens; until then the choice list can show none.
  await field("Practice *")
    .locator("option", { hasText: "Alpha Clinic" })
    .waitFor({ state: "attached" });
  assert.equal(await field("Practice *").inputValue(), String(await practiceId("Alpha Clinic")));
  assert.deepEqual(await field("Practice *").locator("option").allTextContents(), [
    "— select a practice —",
    "Alpha Clinic · Austin, Texas",
    "beta care",
  ]);
  assert.deepEqual(await field("Salutation").locator("option").allTextContents(), [
    "—",
    "Dr.",
    "Mr.",
    "Mrs.",
    "Ms.",
    "NP",
    "PA",
  ]);
  assert.equal(await saveContact().isDisabled(), true, "no name yet");

  await field("Salutation").selectOption("Dr.");
  await field("Last Name *").fill("Lee");
  assert.equal(await saveContact().isEnabled(), true, "a last name alone is enough");
  await field("Title").fill("md ");
  await field("Email").fill("lee@alpha.test");
  await field("Phone").fill("(914) 000-1111");
  await field("Notes").fill("  two\nlines  ");
  await screenshot(page, "editors-add-contact");
  await saveContact().click();

  await toast("Contact added");
  await dialog().waitFor({ state: "detached" });
  const lee = (await storedContacts()).find((c) => c.last_name === "Lee");
  assert.equal(lee.practice_id, await practiceId("Alpha Clinic"));
  assert.deepEqual(withoutIds(lee), {
    practice_name: "Alpha Clinic",
    practice_category: "Pediatrician",
    practice_city: "Austin",
    practice_state: "Texas",
    salutation: "Dr.",
    first_name: "",
    last_name: "Lee",
    title: "md ",
    email: "lee@alpha.test",
    phone: "(914) 000-1111",
    emailed: false,
    notes: "  two\nlines  ",
    last_emailed_at: null,
  });
  await practiceCard("Alpha Clinic")
    .getByRole("row", { name: /Dr\. Lee/ })
    .waitFor();
});

test("the general Add Contact starts with no practice and needs one chosen", async () => {
  await page.getByRole("button", { name: "Add Contact", exact: true }).click();
  assert.equal(await field("Practice *").inputValue(), "0");
  await field("First Name *").fill("Ann");
  assert.equal(await saveContact().isDisabled(), true);
  await field("Practice *").selectOption({ label: "beta care" });
  assert.equal(await saveContact().isEnabled(), true);
  await field("Practice *").selectOption({ label: "— select a practice —" });
  assert.equal(await saveContact().isDisabled(), true);
  await field("Practice *").selectOption({ label: "beta care" });
  await field("First Name *").fill("   ");
  assert.equal(await saveContact().isDisabled(), true, "a name of spaces is no name");
  await field("First Name *").fill("Ann");
  await saveContact().click();

  await toast("Contact added");
  const ann = (await storedContacts()).find((c) => c.first_name === "Ann");
  assert.equal(ann.practice_id, await practiceId("beta care"));
});

test("adds a contact with a new practice", async () => {
  await page.getByRole("button", { name: "Add Contact", exact: true }).click();
  await dialog().getByRole("button", { name: "New practice" }).click();
  assert.equal(await saveContact().isDisabled(), true);
  const placeholders = await dialog()
    .locator("input")
    .evaluateAll((inputs) => inputs.map((input) => input.placeholder));
  assert.deepEqual(placeholders.slice(0, 8), [
    "e.g. BCHP - Briarcliff Pediatric",
    "e.g. Pediatrician",
    "e.g. Pediatric",
    "(914) 000-0000",
    "",
    "",
    "NY",
    "",
  ]);
  await field("Practice Name *").fill("Gamma Kids");
  await field("Category").fill("Pediatrician");
  await field("Type").fill("Pediatric");
  await field("Phone").first().fill("(914) 222-0000");
  await field("Street").fill("9 Elm St");
  await field("City").fill("Ossining");
  await field("State").pressSequentially("NYC");
  assert.equal(await field("State").inputValue(), "NY", "only two characters can be typed");
  await field("Zip").fill("10562");
  await field("Notes").first().fill("new one");
  await field("First Name *").fill("Mia");
  await field("Last Name *").fill("Park");
  await screenshot(page, "editors-new-practice");
  await saveContact().click();

  await toast("Contact added");
  const practices = (await storedPractices()).filter((p) => p.name === "Gamma Kids");
  assert.equal(practices.length, 1);
  const { id, ...gamma } = practices[0];
  assert.deepEqual(gamma, {
    name: "Gamma Kids",
    type_: "Pediatric",
    veeva_id: "",
    phone: "(914) 222-0000",
    street: "9 Elm St",
    city: "Ossining",
    state: "NY",
    zip: "10562",
    category: "Pediatrician",
    notes: "new one",
  });
  const mia = (await storedContacts()).find((c) => c.first_name === "Mia");
  assert.equal(mia.practice_id, id);
  assert.equal(mia.notes, "");
});

test("after a failed save the new practice is chosen, so a retry does not create it again", async () => {
  // The first contact save is lost on the way, as when the connection drops.
  let attempts = 0;
  await page.route("**/invoke/upsert_contact", (route) =>
    ++attempts === 1 ? route.abort("failed") : route.continue(),
  );
  await page.getByRole("button", { name: "Add Contact", exact: true }).click();
  await dialog().getByRole("button", { name: "New practice" }).click();
  await field("Practice Name *").fill("Delta Care");
  await field("City").fill("Rye");
  await field("Last Name *").fill("Ode");
  await saveContact().click();

  await toast("Failed to save contact");
  assert.equal(await dialog().isVisible(), true);
  assert.equal(await field("Last Name *").inputValue(), "Ode");
  const created = await practiceId("Delta Care");
  assert.equal(
    await dialog().getByRole("button", { name: "Select existing" }).getAttribute("aria-pressed"),
    "true",
  );
  assert.equal(await field("Practice *").inputValue(), String(created));
  assert.equal(
    await field("Practice *").locator("option:checked").innerText(),
    "Delta Care · Rye, ",
  );

  await saveContact().click();
  await toast("Contact added");
  await dialog().waitFor({ state: "detached" });
  assert.equal(attempts, 2);
  assert.equal((await storedPractices()).filter((p) => p.name === "Delta Care").length, 1);
  const ode = (await storedContacts()).filter((c) => c.last_name === "Ode");
  assert.deepEqual(
    ode.map((c) => c.practice_id),
    [created],
  );
});

test("a second press while the save is under way sends the contact once", async () => {
  const calls = await holdCalls(page, "upsert_contact");
  await practiceCard("beta care").getByRole("button", { name: "Add contact" }).click();
  await field("First Name *").fill("Once");
  // Two presses in one go, before the page can draw the first one's effect.
  await saveContact().evaluate((button) => {
    button.click();
    button.click();
  });
  await until(async () => calls.sent() > 0, "the save request");
  assert.equal(await saveContact().innerText(), "Saving…");
  assert.equal(await saveContact().isDisabled(), true);
  await saveContact().evaluate((button) => button.click());
  calls.release();

  await toast("Contact added");
  await dialog().waitFor({ state: "detached" });
  assert.equal(calls.sent(), 1);
  assert.equal((await storedContacts()).filter((c) => c.first_name === "Once").length, 1);
});

test("a save still running when its dialog is closed does not close the next dialog", async () => {
  const calls = await holdCalls(page, "upsert_contact");
  await practiceCard("beta care").getByRole("button", { name: "Add contact" }).click();
  await field("First Name *").fill("Earlier");
  await saveContact().click();
  await until(async () => calls.sent() > 0, "the save request");
  page.once("dialog", (prompt) => prompt.accept());
  await page.keyboard.press("Escape");
  await dialog().waitFor({ state: "detached" });

  await practiceCard("beta care").getByRole("button", { name: "Add contact" }).click();
  await field("First Name *").fill("Later");
  calls.release();
  await toast("Contact added");
  assert.equal((await storedContacts()).filter((c) => c.first_name === "Earlier").length, 1);
  // The list reloads after the earlier save; the dialog opened since stays with its input.
  await practiceCard("beta care").getByText("Earlier").waitFor();
  assert.equal(await field("First Name *").inputValue(), "Later");
});

test("editing a contact keeps its e-mailed state, identifier and unlisted salutation", async () => {
  const [before] = await storedContacts();
  const row = practiceCard("Alpha Clinic").getByRole("row", { name: /Jane Smith/ });
  await row.getByRole("button", { name: "Edit" }).click();
  assert.equal(await dialog().getByRole("heading").innerText(), "Edit Contact");
  assert.equal(await field("Salutation").inputValue(), "", "Prof. is not offered, so — shows");
  assert.equal(await field("First Name *").inputValue(), "Jane");
  assert.equal(await field("Email").inputValue(), "jane@alpha.test");
  await field("Last Name *").fill("Smith-Jones");
  await saveContact().click();

  await toast("Contact updated");
  await dialog().waitFor({ state: "detached" });
  const after = await storedContacts();
  assert.equal(after.length, 1);
  assert.deepEqual(after[0], { ...before, last_name: "Smith-Jones" });
  assert.equal(after[0].emailed, true);
  assert.equal(after[0].salutation, "Prof.");
});

test("editing a contact with a new practice moves it there", async () => {
  const row = practiceCard("Alpha Clinic").getByRole("row", { name: /Jane Smith/ });
  await row.getByRole("button", { name: "Edit" }).click();
  await dialog().getByRole("button", { name: "New practice" }).click();
  await field("Practice Name *").fill("Moved Here");
  // Switching back and forth keeps both the chosen practice and the typed entries.
  await dialog().getByRole("button", { name: "Select existing" }).click();
  assert.equal(await field("Practice *").inputValue(), String(await practiceId("Alpha Clinic")));
  await dialog().getByRole("button", { name: "New practice" }).click();
  assert.equal(await field("Practice Name *").inputValue(), "Moved Here");
  await saveContact().click();

  await toast("Contact updated");
  const [jane] = await storedContacts();
  assert.equal(jane.practice_name, "Moved Here");
  assert.equal(jane.emailed, true);
});

test("a failed save keeps the dialog open with the input", async () => {
  await practiceCard("beta care").getByRole("button", { name: "Add contact" }).click();
  await field("First Name *").fill("Kept");
  await field("Email").fill("kept@beta.test");
  // The practice goes away while the dialog is open, so the back end refuses the contact.
  await host.invoke("delete_practice", { id: await practiceId("beta care") });
  await saveContact().click();

  await toast("Failed to save contact");
  assert.equal(await dialog().isVisible(), true);
  assert.equal(await field("First Name *").inputValue(), "Kept");
  assert.equal(await field("Email").inputValue(), "kept@beta.test");
  assert.equal(await saveContact().innerText(), "Save Contact");
  assert.equal(await saveContact().isEnabled(), true);
  assert.equal((await storedContacts()).filter((c) => c.first_name === "Kept").length, 0);
});

test("a failed creation of the new practice is logged and keeps the dialog open", async () => {
  await page.route("**/invoke/upsert_practice", (route) => route.abort("failed"));
  await page.getByRole("button", { name: "Add Contact", exact: true }).click();
  await dialog().getByRole("button", { name: "New practice" }).click();
  await field("Practice Name *").fill("Never Made");
  await field("First Name *").fill("Nia");
  await saveContact().click();

  await until(
    async () => consoleMessages.some((m) => m.startsWith("ContactModal save error:")),
    "the console message",
  );
  assert.equal(await saveContact().innerText(), "Save Contact");
  assert.equal(await field("Practice Name *").inputValue(), "Never Made");
  assert.deepEqual(await toastTexts(), []);
  assert.equal((await storedContacts()).length, 1);
});

test("edits a practice: every field, the identifier kept, a long state shown and kept", async () => {
  const [before] = (await storedPractices()).filter((p) => p.name === "Alpha Clinic");
  await practiceCard("Alpha Clinic").getByRole("button", { name: "Edit practice" }).click();
  assert.equal(await dialog().getByRole("heading").innerText(), "Edit Practice");
  const values = {};
  for (const label of ["Practice Name", "Category", "Type", "Phone", "Veeva ID"]) {
    values[label] = await field(label).inputValue();
  }
  assert.deepEqual(values, {
    "Practice Name": "Alpha Clinic",
    Category: "Pediatrician",
    Type: "Pediatric",
    Phone: "(914) 555-0100",
    "Veeva ID": "V-100",
  });
  assert.equal(await field("State").inputValue(), "Texas");
  await screenshot(page, "editors-edit-practice");
  await field("Practice Name").fill("Alpha Clinic West");
  await field("Veeva ID").fill("V-200");
  await field("Notes").fill("");
  await dialog().getByRole("button", { name: "Save Practice" }).click();

  await toast("Practice updated");
  await dialog().waitFor({ state: "detached" });
  await eventually(async () => (await storedPractices()).find((p) => p.id === before.id), {
    ...before,
    name: "Alpha Clinic West",
    veeva_id: "V-200",
    notes: "",
  });
  await practiceCard("Alpha Clinic West").waitFor();
});

test("a double click on Save Practice saves once with one notification", async () => {
  const calls = await holdCalls(page, "upsert_practice");
  const before = await storedPractices();
  await practiceCard("beta care").getByRole("button", { name: "Edit practice" }).click();
  await field("Practice Name").fill("beta care north");
  await dialog().getByRole("button", { name: "Save Practice" }).dblclick();
  await until(async () => calls.sent() > 0, "the save request");
  calls.release();

  await toast("Practice updated");
  await dialog().waitFor({ state: "detached" });
  await practiceCard("beta care north").waitFor();
  assert.equal(calls.sent(), 1);
  assert.deepEqual(await toastTexts(), ["Practice updated"]);
  const after = await storedPractices();
  assert.equal(after.length, before.length);
  assert.equal(after.filter((p) => p.name === "beta care north").length, 1);
});

test("a practice saved with an empty name is sent as it is", async () => {
  await practiceCard("beta care").getByRole("button", { name: "Edit practice" }).click();
  await field("Practice Name").fill("");
  await dialog().getByRole("button", { name: "Save Practice" }).click();
  await toast("Practice updated");
  assert.deepEqual(
    (await storedPractices()).map((p) => p.name),
    ["", "Alpha Clinic"],
  );
});

test("Cancel, the cross, the backdrop and Escape close without saving", async () => {
  const before = await storedPractices();
  const prompts = [];
  page.on("dialog", (prompt) => {
    prompts.push(prompt.message());
    return prompt.accept();
  });
  const ways = [
    () => dialog().getByRole("button", { name: "Cancel" }).click(),
    () => dialog().getByRole("button", { name: "Close" }).click(),
    () => page.mouse.click(5, 5),
    () => page.keyboard.press("Escape"),
  ];
  for (const close of ways) {
    await practiceCard("Alpha Clinic").getByRole("button", { name: "Edit practice" }).click();
    await field("Practice Name").fill("Not Saved");
    await close();
    await dialog().waitFor({ state: "detached" });
  }
  for (const close of ways) {
    await practiceCard("Alpha Clinic").getByRole("button", { name: "Add contact" }).click();
    await field("First Name *").fill("Not Saved");
    await close();
    await dialog().waitFor({ state: "detached" });
  }
  assert.deepEqual(await storedPractices(), before);
  assert.equal((await storedContacts()).length, 1);
  assert.deepEqual(await toastTexts(), []);
  // Cancel and the cross are meant; the backdrop and Escape, easy to hit by mistake, ask.
  assert.deepEqual(prompts, Array(4).fill("Discard your changes?"));
  page.removeAllListeners("dialog");
});

test("a practice list that cannot be loaded leaves the preselected practice usable", async () => {
  await page.route("**/invoke/get_practices", (route) => route.abort("failed"));
  await practiceCard("beta care").getByRole("button", { name: "Add contact" }).click();
  await until(
    async () => consoleMessages.some((m) => m.startsWith("Failed to load practices:")),
    "the console message",
  );
  assert.deepEqual(await field("Practice *").locator("option").allTextContents(), [
    "— select a practice —",
  ]);
  await field("First Name *").fill("Lone");
  await saveContact().click();
  await toast("Contact added");
  const lone = (await storedContacts()).find((c) => c.first_name === "Lone");
  assert.equal(lone.practice_id, await practiceId("beta care"));
});

test("an address that is not one e-mail address is explained beside the field and not saved", async () => {
  await practiceCard("Alpha Clinic").getByRole("button", { name: "Add contact" }).click();
  await field("Last Name *").fill("Lee");
  const email = field("Email");
  const cases = [
    ["noa@@example", "An address has exactly one @, as in jane@example.com."],
    ["not-an-email", "An address has exactly one @, as in jane@example.com."],
    [
      "ann@alpha.test, bo@alpha.test",
      "Give one address only, without spaces, commas or semicolons.",
    ],
    ["ann@alpha", "After the @ comes a domain with a dot, as in example.com."],
  ];
  for (const [typed, reason] of cases) {
    await email.fill(typed);
    assert.equal(await saveContact().isDisabled(), true, typed);
    assert.equal(await email.getAttribute("aria-invalid"), "true", typed);
    const described = await email.getAttribute("aria-describedby");
    assert.equal(await page.locator(`[id="${described}"]`).innerText(), reason, typed);
  }
  await screenshot(page, "editor-invalid-address");
  // Enter saves no more than the disabled button does: only the corrected contact is stored.
  await page.keyboard.press("Enter");
  await email.fill("ann.lee@alpha.test");
  assert.equal(await email.getAttribute("aria-invalid"), null);
  await saveContact().click();
  await toast("Contact added");
  assert.deepEqual(
    (await storedContacts()).filter((c) => c.last_name === "Lee").map((c) => c.email),
    ["ann.lee@alpha.test"],
  );
});

test("a category that differs from a stored one only in case or spaces is offered the stored one", async () => {
  // In the practice editor: "derm " beside the stored "Derm" would start a second category.
  await practiceCard("Alpha Clinic").getByRole("button", { name: "Edit practice" }).click();
  const offer = () => dialog().getByRole("button", { name: /^Use “/ });
  await field("Category").fill("Pediatrician");
  assert.equal(await offer().count(), 0, "the stored category itself");
  await field("Category").fill("  derm ");
  await dialog().getByText("Stored as “Derm”.").waitFor();
  await screenshot(page, "editors-category-offer");
  await offer().click();
  assert.equal(await field("Category").inputValue(), "Derm");
  assert.equal(await offer().count(), 0);
  await field("Category").fill("Dermatology");
  assert.equal(await offer().count(), 0, "another category");
  await field("Category").fill("DERM");
  await offer().click();
  await dialog().getByRole("button", { name: "Save Practice" }).click();
  await toast("Practice updated");
  await eventually(
    async () => (await storedPractices()).find((p) => p.name === "Alpha Clinic")?.category,
    "Derm",
  );

  // And for a new practice made in the contact editor.
  await page.getByRole("button", { name: "Add Contact", exact: true }).click();
  await dialog().getByRole("button", { name: "New practice" }).click();
  await field("Category").fill("derm");
  await offer().click();
  assert.equal(await field("Category").inputValue(), "Derm");
});

test("at every size the stored category's offer is on screen beside its field", async () => {
  for (const { name, viewport, deviceScaleFactor } of LOOKED_AT_SIZES) {
    const sized = await browser.newPage({ viewport, deviceScaleFactor, locale: "en-US" });
    try {
      await sized.goto(host.url);
      await sized
        .getByRole("region", { name: "Alpha Clinic", exact: true })
        .getByRole("button", { name: "Edit practice" })
        .click();
      await sized.getByRole("dialog").getByRole("textbox", { name: "Category" }).fill("derm ");
      const use = sized.getByRole("dialog").getByRole("button", { name: "Use “Derm”" });
      assert.ok(await onScreen(use), name);
      await screenshot(sized, `editors-category-offer-${name}`);
    } finally {
      await sized.close();
    }
  }
});
