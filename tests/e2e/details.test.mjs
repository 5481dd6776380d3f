// The user's own details that letters sign with: asked once on the first letter, kept in the
// database, changed from the Templates page; in Chromium against the real dev host.
import assert from "node:assert/strict";
import { beforeEach, test } from "node:test";
import { NO_DETAILS, screenshot, withApp } from "./harness.mjs";
import { eventually, seed } from "./contacts-seed.mjs";

const CLINIC = {
  name: "Alpha Clinic",
  category: "Pediatrician",
  contacts: [
    {
      salutation: "Dr.",
      first_name: "Jane",
      last_name: "Smith",
      title: "MD",
      email: "jane@alpha.test",
    },
  ],
};
const SIGNED = {
  category: "Pediatrician",
  title: "MD",
  subject: "From {{my_company}}",
  body: "Hi {{name}},\n{{my_name}} · {{my_phone}}\n{{signature}}\n[Your Name]\n[Your Title] | [Your Company]",
};
const ANN = {
  name: "Ann Lee",
  company: "Acme Pharma",
  phone: "+1 555 0100",
  signature: "Best,\nAnn",
};

let host;
let page;
let browser;

withApp(
  (app) => {
    ({ host, page, browser } = app);
    page.setDefaultTimeout(5000);
  },
  { askDetails: true },
);

beforeEach(async () => {
  await page.unrouteAll();
  await seed(host, [CLINIC]);
  for (const { id } of await host.invoke("get_templates")) {
    await host.invoke("delete_template", { id });
  }
  await host.invoke("upsert_template", { template: SIGNED });
  host.sql("DELETE FROM sender_profile;");
  await page.goto(host.url);
  await contactRow().waitFor();
});

const contactRow = (on = page) => on.getByRole("row", { name: /Jane Smith/ });
const dialog = (on = page) => on.getByRole("dialog");
const field = (label, on = page) => dialog(on).getByRole("textbox", { name: label, exact: true });
const detailsDialog = (on = page) => on.getByRole("dialog", { name: "Your details" });
const composer = (on = page) => on.getByRole("dialog", { name: /^Compose Email/ });

async function compose(on = page) {
  await contactRow(on).getByRole("button", { name: "Compose" }).click();
}

async function fillDetails({ name, company, phone, signature }) {
  await field("Your name").fill(name);
  await field("Company").fill(company);
  await field("Phone").fill(phone);
  await field("E-mail signature").fill(signature);
}

test("the first letter asks for the details once; saved, they sign it and every later one", async () => {
  await compose();
  await detailsDialog().getByRole("button", { name: "Not now" }).waitFor();
  assert.ok(await field("Your name").evaluate((input) => input === document.activeElement));
  await fillDetails(ANN);
  await detailsDialog().getByRole("button", { name: "Save details" }).click();

  // The letter, open under the question, fills in afresh once they are given.
  await detailsDialog().waitFor({ state: "detached" });
  await eventually(() => field("Subject").inputValue(), "From Acme Pharma");
  assert.ok(await field("Subject").evaluate((input) => input === document.activeElement));
  assert.equal(
    await field("Body").inputValue(),
    "Hi Dr. Jane Smith,\nAnn Lee · +1 555 0100\nBest,\nAnn\nAnn Lee\n[Your Title] | Acme Pharma",
  );
  assert.deepEqual(await host.invoke("get_sender_profile"), ANN);

  await composer().getByRole("button", { name: "Cancel" }).click();
  await composer().waitFor({ state: "detached" });
  await compose();
  await composer().waitFor();
  // The letter opens at once and is filled in when the stored details arrive.
  await eventually(() => field("Subject").inputValue(), "From Acme Pharma");
  assert.equal(await detailsDialog().count(), 0, "asked only once");
});

test("a letter of the mail queue asks for the details the same way, Ctrl+Enter not sending under the question, and is signed with them", async () => {
  const [{ id }] = await host.invoke("get_contacts");
  await host.invoke("discard_mail_queue");
  await host.invoke("start_mail_queue", {
    ids: [id],
    template_id: null,
    include_recent: true,
    follow_up_days: 30,
  });
  await page.goto(host.url);
  await page.getByRole("button", { name: "Continue e-mailing (1 left)", exact: true }).click();
  await detailsDialog().getByRole("button", { name: "Not now" }).waitFor();
  await fillDetails(ANN);
  await field("Your name").press("Control+Enter");
  assert.equal(await detailsDialog().count(), 1, "the question is still there");
  assert.equal(await composer().getByRole("button", { name: "Send anyway" }).count(), 0);
  assert.equal(
    (await host.invoke("get_mail_queue")).position,
    0,
    "Ctrl+Enter sent nothing under the question",
  );
  await detailsDialog().getByRole("button", { name: "Save details" }).click();

  await detailsDialog().waitFor({ state: "detached" });
  await eventually(() => field("Subject").inputValue(), "From Acme Pharma");
  assert.equal(
    await field("Body").inputValue(),
    "Hi Dr. Jane Smith,\nAnn Lee · +1 555 0100\nBest,\nAnn\nAnn Lee\n[Your Title] | Acme Pharma",
  );
  await host.invoke("discard_mail_queue");
});

test("'Not now', Escape or the cross answer the question for good, and the letter keeps its placeholders", async () => {
  for (const decline of [
    () => detailsDialog().getByRole("button", { name: "Not now" }).click(),
    () => page.keyboard.press("Escape"),
    () => detailsDialog().getByRole("button", { name: "Close" }).click(),
  ]) {
    host.sql("DELETE FROM sender_profile;");
    await compose();
    await field("Your name").waitFor();
    await decline();
    await detailsDialog().waitFor({ state: "detached" });
    assert.match(
      await field("Body").inputValue(),
      /\n\[Your Name\]\n\[Your Title\] \| \[Your Company\]$/,
    );
    assert.deepEqual(await host.invoke("get_sender_profile"), NO_DETAILS);
    await composer().getByRole("button", { name: "Cancel" }).click();
    await composer().waitFor({ state: "detached" });
    await compose();
    await composer().waitFor();
    assert.equal(await detailsDialog().count(), 0, "asked only once");
    await composer().getByRole("button", { name: "Cancel" }).click();
    await composer().waitFor({ state: "detached" });
  }
});

test("the Templates page shows the stored details and saves changes; a failed save says why and keeps them", async () => {
  await host.invoke("save_sender_profile", { profile: ANN });
  await page.getByRole("button", { name: "Templates", exact: true }).click();
  await page.getByRole("button", { name: "Your details" }).click();
  await detailsDialog().waitFor();
  assert.equal(await field("Your name").inputValue(), "Ann Lee");
  assert.equal(await field("E-mail signature").inputValue(), "Best,\nAnn");
  assert.equal(await detailsDialog().getByRole("button", { name: "Not now" }).count(), 0);

  host.sql(
    "CREATE TRIGGER no_details BEFORE UPDATE ON sender_profile BEGIN SELECT RAISE(ABORT, 'the disk is full'); END;",
  );
  await field("Phone").fill("+1 555 0199");
  await field("Phone").press("Enter");
  await detailsDialog()
    .getByRole("alert")
    .filter({ hasText: "Your details could not be saved" })
    .waitFor();
  assert.match(await detailsDialog().getByRole("alert").innerText(), /the disk is full/);
  assert.equal(await field("Phone").inputValue(), "+1 555 0199");
  assert.deepEqual(await host.invoke("get_sender_profile"), ANN);

  host.sql("DROP TRIGGER no_details;");
  await detailsDialog().getByRole("button", { name: "Save details" }).click();
  await detailsDialog().waitFor({ state: "detached" });
  await page.getByText("Your details saved").first().waitFor();
  assert.deepEqual(await host.invoke("get_sender_profile"), { ...ANN, phone: "+1 555 0199" });
});

test("screenshots of the question, the dialog and the Templates page at every size", async () => {
  const sizes = [
    ["900x600", { width: 900, height: 600 }, 1],
    ["1280x800", { width: 1280, height: 800 }, 1],
    ["900x600-zoom150", { width: 600, height: 400 }, 1.5],
  ];
  for (const [name, viewport, deviceScaleFactor] of sizes) {
    const sized = await browser.newPage({ viewport, deviceScaleFactor, locale: "en-US" });
    try {
      host.sql("DELETE FROM sender_profile;");
      await sized.goto(host.url);
      await compose(sized);
      await field("Your name", sized).waitFor();
      // Every control of the question is on screen, the primary one included.
      for (const button of ["Not now", "Save details"]) {
        const box = await detailsDialog(sized).getByRole("button", { name: button }).boundingBox();
        assert.ok(box && box.y + box.height <= viewport.height, `${button} on screen at ${name}`);
      }
      await screenshot(sized, `details-first-letter-${name}`);
      await detailsDialog(sized).getByRole("button", { name: "Not now" }).click();
      await composer(sized).waitFor();
      await composer(sized).getByRole("button", { name: "Cancel" }).click();
      await sized.getByRole("button", { name: "Templates", exact: true }).click();
      await sized.getByRole("button", { name: "Your details" }).waitFor();
      await screenshot(sized, `details-templates-page-${name}`);
      await sized.getByRole("button", { name: "Your details" }).click();
      await field("Your name", sized).waitFor();
      await screenshot(sized, `details-templates-${name}`);
    } finally {
      await sized.close();
    }
  }
});
