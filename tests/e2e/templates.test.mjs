// The Templates page in Chromium against the real dev host and a fresh database.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { contact, holdCalls, practice, screenshot, withApp } from "./harness.mjs";
import { until } from "./contacts-seed.mjs";

const SEEDED_TITLES = ["DO", "MD", "NP", "OM", "RN", "care coord."];

let host;
let page;

/** [category, title, subject] of every card, top to bottom. */
function cardRows() {
  return page
    .locator("article")
    .evaluateAll((cards) =>
      cards.map((card) =>
        [...card.querySelectorAll("button[aria-expanded] > span")].map((span) => span.textContent),
      ),
    );
}

function card(title) {
  return page.locator("article").filter({ has: page.getByText(title, { exact: true }) });
}

function expandedTitles() {
  return page
    .locator("article:has(button[aria-expanded=true])")
    .evaluateAll((cards) =>
      cards.map((card) => card.querySelectorAll("button[aria-expanded] > span")[1].textContent),
    );
}

const dialog = () => page.getByRole("dialog");
const field = (label) => dialog().getByLabel(label);

async function showTemplates() {
  await page.getByRole("button", { name: "Templates", exact: true }).click();
  await page.getByRole("heading", { name: "Email Templates" }).waitFor();
}

/** Leaves the page and comes back, which makes it load again from scratch. */
async function reopenTemplates() {
  await page.getByRole("button", { name: "Contacts", exact: true }).click();
  await page.getByRole("heading", { name: "Email Templates" }).waitFor({ state: "detached" });
  await showTemplates();
}

async function toast(message) {
  await page.getByText(message).first().waitFor();
}

async function storedTemplates() {
  return host.invoke("get_templates");
}

async function answerWithError(command) {
  await page.route(`**/invoke/${command}`, (route) =>
    route.fulfill({ status: 400, contentType: "application/json", body: '"disk I/O error"' }),
  );
}

describe("templates page", () => {
  withApp(async (app) => {
    ({ host, page } = app);
    await showTemplates();
  });

  test("lists the six default templates in stored order with the merge-tag reference", async () => {
    await page.locator("article").nth(5).waitFor();
    const rows = await cardRows();
    assert.deepEqual(
      rows.map(([category, title]) => [category, title]),
      SEEDED_TITLES.map((title) => ["Pediatrician", title]),
    );
    assert.equal(rows[1][2], "Pediatric Nutrition Update - {{practice_name}}");
    const tags = await page
      .locator("section", { hasText: "Merge Tags" })
      .locator("code")
      .allTextContents();
    assert.deepEqual(tags, [
      "{{salutation}}",
      "{{first_name}}",
      "{{last_name}}",
      "{{full_name}}",
      "{{title}}",
      "{{practice_name}}",
      "{{practice_city}}",
      "{{practice_state}}",
      "{{practice_phone}}",
      "{{category}}",
      "{{my_name}}",
      "{{my_company}}",
      "{{my_phone}}",
      "{{signature}}",
    ]);
    await screenshot(page, "templates-list");
  });

  test("one card at a time expands by mouse or keyboard, and Edit or Delete do not toggle", async () => {
    await card("MD")
      .locator("div")
      .first()
      .click({ position: { x: 400, y: 10 } });
    assert.deepEqual(await expandedTitles(), ["MD"]);
    const body = await card("MD").locator("pre").innerText();
    assert.ok(body.startsWith("Hi Dr. {{last_name}},\n\nI hope you're well."), body);
    assert.ok(body.endsWith("[Your Title] | [Your Company]\n[Your Phone]"), body);
    await screenshot(page, "templates-expanded");

    await card("NP").getByText("Quick Update for {{practice_name}}").click();
    assert.deepEqual(await expandedTitles(), ["NP"]);

    await card("NP").locator("button[aria-expanded]").press("Enter");
    assert.deepEqual(await expandedTitles(), []);
    await card("OM").locator("button[aria-expanded]").focus();
    await page.keyboard.press("Space");
    assert.deepEqual(await expandedTitles(), ["OM"]);

    await card("RN").getByRole("button", { name: "Edit" }).click();
    await dialog().waitFor();
    await page.keyboard.press("Escape");
    await dialog().waitFor({ state: "detached" });
    page.once("dialog", (prompt) => prompt.dismiss());
    await card("RN").getByRole("button", { name: "Delete" }).click();
    assert.deepEqual(await expandedTitles(), ["OM"]);

    await card("OM").getByText("OM", { exact: true }).click();
    assert.deepEqual(await expandedTitles(), []);
  });

  test("creating a template refuses a blank category or title and stores the text untrimmed", async () => {
    await page.getByRole("button", { name: "New Template" }).click();
    assert.equal(await dialog().getByRole("heading").innerText(), "New Template");
    for (const label of ["Category", "Title", "Subject", "Body"]) {
      assert.equal(await field(label).inputValue(), "", label);
    }
    assert.equal(await field("Category").getAttribute("placeholder"), "e.g. Pediatrician");
    assert.equal(
      await field("Subject").getAttribute("placeholder"),
      "e.g. Pediatric Nutrition Update \u2013 {{practice_name}}",
    );
    assert.equal(
      await field("Body").getAttribute("placeholder"),
      "Email body… use merge tags like {{name}}, {{practice_name}}",
    );
    await dialog().getByText("Must match the sheet/category name exactly").waitFor();
    await dialog().getByText("Must match the contact title exactly").waitFor();

    await field("Category").fill("   ");
    await field("Title").fill("NP");
    await dialog().getByRole("button", { name: "Save Template" }).click();
    await toast("Category and title are required");
    assert.equal(await field("Category").inputValue(), "   ");
    assert.equal((await storedTemplates()).length, 6);

    await field("Category").fill(" Dermatology");
    await field("Title").fill("\t");
    await dialog().getByRole("button", { name: "Save Template" }).click();
    await dialog().waitFor();
    assert.equal((await storedTemplates()).length, 6);

    // Typed from the keyboard, saved by pressing Enter on the focused button.
    await field("Title").focus();
    await page.keyboard.press("Control+A");
    await page.keyboard.type("NP");
    await page.keyboard.press("Tab");
    await page.keyboard.type("Skin care for {{practice_name}}");
    await page.keyboard.press("Tab");
    await page.keyboard.type("Hello ");
    await dialog().getByRole("button", { name: "{{first_name}}" }).click();
    await dialog().getByRole("button", { name: "{{first_name}}" }).click();
    assert.equal(await field("Body").inputValue(), "Hello {{first_name}}{{first_name}}");
    await screenshot(page, "templates-editor-new");
    await dialog().getByRole("button", { name: "Save Template" }).focus();
    await page.keyboard.press("Enter");
    await toast("Template created");
    await dialog().waitFor({ state: "detached" });

    const stored = (await storedTemplates()).find((t) => t.title === "NP" && t.id > 6);
    assert.deepEqual(
      { ...stored, id: undefined },
      {
        id: undefined,
        category: " Dermatology",
        title: "NP",
        subject: "Skin care for {{practice_name}}",
        body: "Hello {{first_name}}{{first_name}}",
      },
    );
    // The list reloads after the dialog has closed.
    await until(async () => (await cardRows()).length === 7, "the reloaded list");
    const rows = await cardRows();
    assert.deepEqual(rows[0], [" Dermatology", "NP", "Skin care for {{practice_name}}"]);

    // Closing a new editor drops what was typed: the next one starts empty again.
    // The editor opens with the cursor in Category, ready for typing.
    await page.getByRole("button", { name: "New Template" }).click();
    await page.keyboard.type("Cardiology");
    assert.equal(await field("Category").inputValue(), "Cardiology");
    await dialog().getByRole("button", { name: "Cancel" }).click();
    await page.getByRole("button", { name: "New Template" }).click();
    assert.equal(await field("Category").inputValue(), "");
    await page.mouse.click(5, 5);
    await dialog().waitFor({ state: "detached" });
    assert.equal((await storedTemplates()).length, 7);
  });

  test("edits that are cancelled, closed or escaped leave the card and the database as stored", async () => {
    const before = await storedTemplates();
    await card("RN").getByText("RN", { exact: true }).click();
    const storedBody = await card("RN").locator("pre").innerText();

    const closers = [
      () => dialog().getByRole("button", { name: "Cancel" }).click(),
      () => dialog().getByRole("button", { name: "Close" }).click(),
      // Escape could be a slip of the finger: it asks before the changes go.
      async () => {
        const asked = new Promise((resolve) =>
          page.once("dialog", (prompt) => prompt.accept().then(() => resolve(prompt.message()))),
        );
        await page.keyboard.press("Escape");
        assert.equal(await asked, "Discard your changes?");
      },
    ];
    for (const close of closers) {
      await card("RN").getByRole("button", { name: "Edit" }).click();
      assert.equal(await dialog().getByRole("heading").innerText(), "Edit Template");
      assert.equal(await field("Subject").inputValue(), "Sample Update for {{practice_name}}");
      await field("Subject").fill("Changed subject");
      await field("Body").focus();
      await page.keyboard.press("Control+Home");
      await dialog().getByRole("button", { name: "{{practice_city}}" }).click();
      await dialog().getByRole("button", { name: "{{category}}" }).click();
      assert.equal(await field("Body").inputValue(), `${storedBody}{{practice_city}}{{category}}`);
      await close();
      await dialog().waitFor({ state: "detached" });
      assert.equal(
        await card("RN").getByText("Sample Update for {{practice_name}}").first().isVisible(),
        true,
      );
      assert.equal(await card("RN").locator("pre").innerText(), storedBody);
    }
    assert.deepEqual(await storedTemplates(), before);
  });

  test("saving an edit stores it, keeps the expanded card open and reports a failed save", async () => {
    // RN is still expanded from the previous test; the save of another card reloads the list.
    await card("DO").getByRole("button", { name: "Edit" }).click();
    await field("Subject").fill("DO update for {{practice_name}}");

    await answerWithError("upsert_template");
    await dialog().getByRole("button", { name: "Save Template" }).click();
    await toast("Failed to save template");
    assert.equal(await page.getByText("disk I/O error").count(), 0);
    assert.equal(await field("Subject").inputValue(), "DO update for {{practice_name}}");
    await page.unroute("**/invoke/upsert_template");

    await dialog().getByRole("button", { name: "Save Template" }).click();
    await toast("Template saved");
    await dialog().waitFor({ state: "detached" });
    await card("DO").getByText("DO update for {{practice_name}}").waitFor();
    const stored = (await storedTemplates()).find((t) => t.id === 2);
    assert.equal(stored.title, "DO");
    assert.equal(stored.subject, "DO update for {{practice_name}}");
    assert.deepEqual(await expandedTitles(), ["RN"]);
  });

  test("deleting asks first, and removes the expanded card only when confirmed", async () => {
    let question;
    page.once("dialog", (prompt) => {
      question = prompt.message();
      return prompt.dismiss();
    });
    await card("RN").getByRole("button", { name: "Delete" }).click();
    assert.equal(question, "Delete template for [Pediatrician] RN?");
    assert.equal((await storedTemplates()).length, 7);
    assert.equal(await page.locator("article").count(), 7);

    await answerWithError("delete_template");
    page.once("dialog", (prompt) => prompt.accept());
    await card("RN").getByRole("button", { name: "Delete" }).click();
    await toast("Failed to delete template");
    assert.equal(await page.locator("article").count(), 7);
    await page.unroute("**/invoke/delete_template");

    page.once("dialog", (prompt) => prompt.accept());
    await card("RN").getByRole("button", { name: "Delete" }).click();
    await toast("Template deleted");
    await card("RN").waitFor({ state: "detached" });
    assert.equal(await page.locator("article").count(), 6);
    assert.equal(
      (await storedTemplates()).some((t) => t.title === "RN"),
      false,
    );
    assert.deepEqual(await expandedTitles(), []);
  });

  test("the composer on the Contacts page uses a template created after a page switch", async () => {
    const practiceId = await host.invoke("upsert_practice", {
      practice: practice({ name: "Heart Center", category: "Cardiology" }),
    });
    await host.invoke("upsert_contact", {
      contact: contact({
        practice_id: practiceId,
        first_name: "Kim",
        last_name: "Park",
        title: "om",
        email: "kim@heart.test",
      }),
    });
    const compose = page.getByRole("button", { name: "Compose" });
    const composerSubject = () => dialog().getByLabel("Subject").inputValue();

    // No Cardiology template yet: the composer falls back to the first template of the list.
    await page.getByRole("button", { name: "Contacts", exact: true }).click();
    await compose.click();
    assert.equal(await composerSubject(), "Skin care for Heart Center");
    await dialog().getByRole("button", { name: "Cancel" }).click();

    await showTemplates();
    await page.getByRole("button", { name: "New Template" }).click();
    await field("Category").fill("Cardiology");
    await field("Title").fill("OM");
    await field("Subject").fill("Heart news for {{practice_name}}");
    await field("Body").fill("Hi ");
    await dialog().getByRole("button", { name: "{{first_name}}" }).click();
    await dialog().getByRole("button", { name: "Save Template" }).click();
    await toast("Template created");
    await dialog().waitFor({ state: "detached" });

    await page.getByRole("button", { name: "Contacts", exact: true }).click();
    await compose.click();
    assert.equal(await composerSubject(), "Heart news for Heart Center");
    assert.equal(await dialog().getByLabel("Body").inputValue(), "Hi Kim");
    await screenshot(page, "templates-in-composer");
    await dialog().getByRole("button", { name: "Cancel" }).click();
    await showTemplates();
  });

  test("a second press while the save is under way stores the new template once", async () => {
    const calls = await holdCalls(page, "upsert_template");
    const before = (await storedTemplates()).length;
    const save = () => dialog().getByRole("button", { name: "Save Template" });
    await page.getByRole("button", { name: "New Template" }).click();
    await field("Category").fill("Oncology");
    await field("Title").fill("MD");
    // Two presses in one go, before the page can draw the first one's effect.
    await save().evaluate((button) => {
      button.click();
      button.click();
    });
    await until(async () => calls.sent() > 0, "the save request");
    assert.equal(await save().isDisabled(), true);
    await save().evaluate((button) => button.click());
    calls.release();

    await toast("Template created");
    await dialog().waitFor({ state: "detached" });
    await page.unroute("**/invoke/upsert_template");
    assert.equal(calls.sent(), 1);
    const stored = await storedTemplates();
    assert.equal(stored.length, before + 1);
    assert.equal(stored.filter((t) => t.category === "Oncology").length, 1);
  });

  test("a failed load is reported without the back end's text, and no templates shows the empty state", async () => {
    await answerWithError("get_templates");
    await reopenTemplates();
    await toast("Failed to load templates");
    assert.equal(await page.getByText("disk I/O error").count(), 0);
    await page.unroute("**/invoke/get_templates");

    for (const template of await storedTemplates()) {
      await host.invoke("delete_template", { id: template.id });
    }
    await reopenTemplates();
    const empty = page.getByText("No templates yet — click New Template to create one.");
    await empty.waitFor();
    assert.equal(
      await empty
        .locator("span")
        .evaluate((el) => el.ownerDocument.defaultView.getComputedStyle(el).color),
      "rgb(200, 240, 96)",
    );
    assert.equal(await page.locator("article").count(), 0);
    await screenshot(page, "templates-empty");
  });
});
