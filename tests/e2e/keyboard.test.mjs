// The interface by keyboard and as a screen reader hears it: dialogs that hold focus and give
// it back, Escape and Enter that do what a user expects, visible focus, buttons that say whose
// they are, shortcuts and the sidebar's categories. Chromium against the real dev host.
import assert from "node:assert/strict";
import { beforeEach, describe, test } from "node:test";
import { withApp } from "./harness.mjs";
import { eventually, seed, texts, until } from "./contacts-seed.mjs";

const CLINICS = [
  {
    name: "Alpha Clinic",
    category: "Derm",
    contacts: [
      {
        salutation: "Dr.",
        first_name: "Jane",
        last_name: "Smith",
        title: "MD",
        email: "jane@alpha.test",
      },
      { first_name: "Tom", last_name: "Brown", email: "tom@alpha.test", sent: true },
    ],
  },
  { name: "Beta Care", category: "Ortho", contacts: [{ last_name: "Lee", email: "" }] },
];

let host;
let page;
const prompts = [];
let answer = false;

withApp((app) => {
  ({ host, page } = app);
  page.setDefaultTimeout(5000);
  page.on("dialog", (prompt) => {
    prompts.push(prompt.message());
    return answer ? prompt.accept() : prompt.dismiss();
  });
});

beforeEach(async () => {
  prompts.length = 0;
  answer = false;
  await seed(host, CLINICS);
  await page.goto(host.url);
  await practiceCard("Alpha Clinic").waitFor();
});

const practiceCard = (name) => page.getByRole("region", { name, exact: true });
const contactRow = (name) => page.getByRole("row", { name: new RegExp(name) });
const dialog = () => page.getByRole("dialog");
const toastTexts = () =>
  page.locator("[role=status] > div > span:nth-of-type(2)").allTextContents();
const toast = (text) => until(async () => (await toastTexts()).includes(text), `"${text}"`);
const isFocused = (locator) => locator.evaluate((element) => element === document.activeElement);
const focusInsideDialog = () =>
  page.evaluate(() => Boolean(document.activeElement?.closest("[role=dialog]")));

async function showTemplates() {
  await page.getByRole("button", { name: "Templates", exact: true }).click();
  await page.getByRole("heading", { name: "Email Templates" }).waitFor();
}

/** Every dialog, with the control that opens it and the page it lives on. */
const DIALOGS = [
  ["Add Contact", () => page.getByRole("button", { name: "Add Contact", exact: true })],
  ["Edit Contact", () => contactRow("Jane Smith").getByRole("button", { name: /^Edit/ })],
  ["Edit Practice", () => practiceCard("Alpha Clinic").getByRole("button", { name: /^Edit pr/ })],
  ["Compose Email", () => contactRow("Jane Smith").getByRole("button", { name: /^Compose/ })],
  ["Import from Excel", () => page.getByRole("button", { name: "Import", exact: true })],
  ["New Template", () => page.getByRole("button", { name: "New Template" }), showTemplates],
  [
    "Edit Template",
    () => page.locator("article").first().getByRole("button", { name: /^Edit/ }),
    showTemplates,
  ],
];

describe("dialogs", () => {
  for (const [title, opener, showPage] of DIALOGS) {
    test(`${title}: named by its title, holds focus, gives it back when closed`, async () => {
      await showPage?.();
      await opener().focus();
      await page.keyboard.press("Enter");
      const open = page.getByRole("dialog", { name: new RegExp(`^${title}`) });
      await open.waitFor();
      assert.equal(await open.getAttribute("aria-modal"), "true");
      for (const key of ["Tab", "Shift+Tab"]) {
        for (let step = 0; step < 25; step += 1) {
          await page.keyboard.press(key);
          assert.ok(await focusInsideDialog(), `${key} ×${step + 1} left the dialog`);
        }
      }
      await page.keyboard.press("Escape");
      await open.waitFor({ state: "detached" });
      // Focus goes back once the dialog is gone, a moment after it left the page.
      await until(() => isFocused(opener()), "focus back on the control that opened it");
      assert.deepEqual(prompts, [], "nothing was changed, so nothing was asked");
    });
  }
});

describe("Escape and Enter", () => {
  test("Escape with the template list open closes the list only", async () => {
    await contactRow("Jane Smith")
      .getByRole("button", { name: /^Compose/ })
      .click();
    await dialog().locator('[aria-haspopup="listbox"]').click();
    await dialog().getByRole("listbox").waitFor();
    await page.keyboard.press("Escape");
    assert.equal(await dialog().getByRole("listbox").count(), 0);
    assert.equal(await dialog().count(), 1);
    await page.keyboard.press("Escape");
    await dialog().waitFor({ state: "detached" });
  });

  const CHANGES = [
    [
      "the composer",
      () => contactRow("Jane Smith").getByRole("button", { name: /^Compose/ }),
      () => dialog().getByRole("textbox", { name: "Body" }).fill("my own words"),
    ],
    [
      "the contact editor",
      () => contactRow("Jane Smith").getByRole("button", { name: /^Edit/ }),
      () => dialog().getByRole("textbox", { name: "Phone" }).fill("555"),
    ],
    [
      "the practice editor",
      () => practiceCard("Alpha Clinic").getByRole("button", { name: /^Edit practice/ }),
      () => dialog().getByRole("textbox", { name: "Notes" }).fill("call first"),
    ],
    [
      "the template editor",
      async () => {
        await showTemplates();
        return page.locator("article").first().getByRole("button", { name: /^Edit/ });
      },
      () => dialog().getByRole("textbox", { name: "Body" }).fill("new body"),
    ],
  ];
  for (const [what, opener, change] of CHANGES) {
    test(`${what}: Escape and the backdrop ask before throwing changes away`, async () => {
      await (await opener()).click();
      await dialog().waitFor();
      await change();
      for (const dismiss of [() => page.keyboard.press("Escape"), () => page.mouse.click(3, 3)]) {
        prompts.length = 0;
        await dismiss();
        assert.deepEqual(prompts, ["Discard your changes?"]);
        assert.equal(await dialog().count(), 1, "a declined question keeps the dialog");
      }
      answer = true;
      await page.keyboard.press("Escape");
      await dialog().waitFor({ state: "detached" });
    });
  }

  test("Enter in a one-line field saves as the primary button would", async () => {
    await practiceCard("Alpha Clinic")
      .getByRole("button", { name: /^Edit practice/ })
      .click();
    await dialog().getByRole("textbox", { name: "Phone" }).fill("555-0199");
    await page.keyboard.press("Enter");
    await toast("Practice updated");
    await dialog().waitFor({ state: "detached" });
    const alpha = (await host.invoke("get_practices")).find((p) => p.name === "Alpha Clinic");
    assert.equal(alpha.phone, "555-0199");

    // An incomplete contact is not saved by Enter any more than by its disabled button.
    await practiceCard("Beta Care")
      .getByRole("button", { name: /^Add contact/ })
      .click();
    await dialog().getByRole("textbox", { name: "Title" }).fill("RN");
    await page.keyboard.press("Enter");
    await page.waitForTimeout(300);
    assert.equal(await dialog().count(), 1);
    await dialog().getByRole("textbox", { name: "First Name *" }).fill("Kim");
    await page.keyboard.press("Enter");
    await toast("Contact added");
    await dialog().waitFor({ state: "detached" });
    assert.ok((await host.invoke("get_contacts")).some((c) => c.first_name === "Kim"));

    await showTemplates();
    await page.getByRole("button", { name: "New Template" }).click();
    await dialog().getByRole("textbox", { name: "Category *" }).fill("Derm");
    await dialog().getByRole("textbox", { name: "Title *" }).fill("PA");
    await page.keyboard.press("Enter");
    await toast("Template created");
    await dialog().waitFor({ state: "detached" });
  });
});

/**
 * Tabs through the page or the open dialog until focus comes round again, and returns the
 * controls whose focus cannot be seen: neither an outline nor a ring.
 */
async function controlsWithoutVisibleFocus(limit = 120) {
  await page.mouse.move(0, 0);
  const missing = [];
  let first;
  for (let step = 0; step < limit; step += 1) {
    await page.keyboard.press("Tab");
    const focused = await page.evaluate(() => {
      const element = document.activeElement;
      if (!element || element === document.body) return null;
      const style = getComputedStyle(element);
      const outline = style.outlineStyle !== "none" && parseFloat(style.outlineWidth) > 0;
      const ring = style.boxShadow !== "none";
      const name =
        element.getAttribute("aria-label") ||
        element.labels?.[0]?.innerText ||
        element.innerText ||
        element.getAttribute("placeholder") ||
        element.tagName;
      return {
        name: `${element.tagName.toLowerCase()} "${name.trim()}"`,
        visible: outline || ring,
      };
    });
    if (!focused) continue;
    if (focused.name === first) break;
    first ??= focused.name;
    if (!focused.visible) missing.push(focused.name);
  }
  return [...new Set(missing)];
}

describe("focus is visible on every control", () => {
  const PLACES = [
    ["the contacts page, grouped", async () => {}],
    [
      "the contacts page, flat",
      () => page.getByRole("button", { name: "Flat", exact: true }).click(),
    ],
    ["the templates page", showTemplates],
    [
      "the contact editor",
      async () => {
        await contactRow("Jane Smith").getByRole("button", { name: /^Edit/ }).click();
        await dialog().getByRole("button", { name: "New practice" }).click();
      },
    ],
    [
      "the practice editor",
      () =>
        practiceCard("Alpha Clinic")
          .getByRole("button", { name: /^Edit practice/ })
          .click(),
    ],
    [
      "the composer",
      () =>
        contactRow("Jane Smith")
          .getByRole("button", { name: /^Compose/ })
          .click(),
    ],
    ["the import dialog", () => page.getByRole("button", { name: "Import", exact: true }).click()],
    [
      "the template editor",
      async () => {
        await showTemplates();
        await page.getByRole("button", { name: "New Template" }).click();
      },
    ],
  ];
  for (const [where, show] of PLACES) {
    test(where, async () => {
      await show();
      assert.deepEqual(await controlsWithoutVisibleFocus(), []);
    });
  }
});

test("row and practice buttons say whose they are; the action column has a header", async () => {
  const names = (scope) =>
    scope
      .getByRole("button")
      .evaluateAll((buttons) =>
        buttons.map((button) => button.getAttribute("aria-label") ?? button.textContent),
      );
  assert.deepEqual(await names(contactRow("Jane Smith")), [
    "Dr. Jane Smith",
    "Compose to Dr. Jane Smith",
    "Mark sent for Dr. Jane Smith",
    "Edit Dr. Jane Smith",
    "Delete Dr. Jane Smith",
  ]);
  assert.equal((await names(contactRow("Tom Brown")))[2], "Mark unsent for Tom Brown");
  assert.deepEqual(await names(practiceCard("Alpha Clinic").locator(":scope > div").first()), [
    "Collapse Alpha Clinic",
    "Alpha Clinic",
    "Mark all sent in Alpha Clinic",
    "Log visit at Alpha Clinic",
    "Log call at Alpha Clinic",
    "Add contact to Alpha Clinic",
    "Edit practice Alpha Clinic",
    "Delete practice Alpha Clinic",
  ]);
  // The tooltips stay short: they sit beside the row they belong to.
  assert.equal(
    await contactRow("Jane Smith").getByRole("button", { name: /^Edit/ }).getAttribute("title"),
    "Edit",
  );
  const actionHeader = practiceCard("Alpha Clinic").getByRole("columnheader", { name: "Actions" });
  assert.equal(await actionHeader.count(), 1);
  assert.ok((await actionHeader.boundingBox()).width <= 1, "the header is for screen readers");

  await page.getByRole("button", { name: "Flat", exact: true }).click();
  assert.deepEqual(await names(contactRow("Jane Smith")), [
    "Dr. Jane Smith",
    "Compose to Dr. Jane Smith",
    "Mark sent for Dr. Jane Smith",
    "Edit Dr. Jane Smith",
    "Delete Dr. Jane Smith",
  ]);
  assert.equal(await page.getByRole("columnheader", { name: "Actions" }).count(), 1);
});

test("each view is one Tab stop; the arrow keys move between rows, Enter, E and S act on one", async () => {
  const focused = () =>
    page.evaluate(() => {
      const element = document.activeElement;
      const row = element?.closest("[data-row-key]");
      return {
        row: row?.innerText.split("\n")[0] ?? null,
        onRow: element === row,
        label: element?.getAttribute("aria-label") ?? null,
      };
    });
  // The last stops before the list are the button that starts a run of letters to those
  // shown and the box that selects them all.
  const tabIntoList = async () => {
    await page.getByRole("button", { name: /^E-mail the \d+ shown$/ }).focus();
    await page.keyboard.press("Tab");
    assert.match((await focused()).label ?? "", /^Select all \d+ shown$/);
    await page.keyboard.press("Tab");
  };

  // Grouped: the practice's line, then its contacts; Tab goes past the list.
  await tabIntoList();
  assert.deepEqual(await focused(), {
    row: "Alpha Clinic",
    onRow: true,
    label: "Alpha Clinic, 2 contacts",
  });
  await page.keyboard.press("Tab");
  assert.equal((await focused()).row, null, "one Tab leaves the list");
  await page.keyboard.press("Shift+Tab");
  assert.equal((await focused()).row, "Alpha Clinic", "and Shift+Tab comes back to its row");
  await page.keyboard.press("ArrowDown");
  assert.equal((await focused()).row, "Tom Brown");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowDown");
  assert.equal((await focused()).row, "Beta Care");
  await page.keyboard.press("ArrowUp");
  assert.equal((await focused()).row, "Dr. Jane Smith");
  // Left and right go through the row's own buttons.
  await page.keyboard.press("ArrowRight");
  assert.equal((await focused()).label, null, "the name, whose button is its text");
  await page.keyboard.press("ArrowRight");
  assert.equal((await focused()).label, "Compose to Dr. Jane Smith");
  await page.keyboard.press("ArrowLeft");
  await page.keyboard.press("ArrowLeft");
  assert.deepEqual(await focused(), { row: "Dr. Jane Smith", onRow: true, label: null });

  // The shortcuts, in the tooltips of the buttons they press.
  const jane = contactRow("Jane Smith");
  assert.equal(
    await jane.getByRole("button", { name: /^Compose/ }).getAttribute("title"),
    "Compose (E)",
  );
  assert.equal(
    await jane.getByRole("button", { name: /^Mark sent/ }).getAttribute("title"),
    "Mark sent (S)",
  );
  await page.keyboard.press("s");
  await toast("Marked as sent ✓");
  await jane.getByRole("button", { name: /^Mark unsent/ }).waitFor();
  assert.equal((await focused()).row, "Dr. Jane Smith", "the row keeps the focus");
  await page.keyboard.press("e");
  await dialog()
    .getByRole("heading", { name: /Jane Smith/ })
    .waitFor();
  await page.keyboard.press("Escape");
  await dialog().waitFor({ state: "detached" });
  await until(async () => (await focused()).row === "Dr. Jane Smith", "the focus back on the row");
  await page.keyboard.press("Enter");
  await dialog().waitFor();
  assert.match(await dialog().innerText(), /Jane Smith/);
  await page.keyboard.press("Escape");
  await dialog().waitFor({ state: "detached" });
  // No address: E does nothing, as the disabled button would.
  await contactRow("Lee").focus();
  await page.keyboard.press("e");
  assert.equal(await dialog().count(), 0);
  // Enter on a practice's line opens or closes it.
  await practiceCard("Alpha Clinic").getByRole("group").first().focus();
  await page.keyboard.press("Enter");
  await practiceCard("Alpha Clinic").locator("table").waitFor({ state: "detached" });
  await page.keyboard.press("Enter");
  await practiceCard("Alpha Clinic").locator("table").waitFor();

  // Flat: the same, one row per contact.
  await page.getByRole("button", { name: "Flat", exact: true }).click();
  await tabIntoList();
  const first = (await focused()).row;
  assert.ok(first !== null && (await focused()).onRow, "the first row takes the Tab stop");
  await page.keyboard.press("ArrowDown");
  assert.notEqual((await focused()).row, first);
  // Above the first row, the headers, whose sort buttons the arrow keys reach.
  await page.keyboard.press("ArrowUp");
  await page.keyboard.press("ArrowUp");
  assert.equal((await focused()).row, "CONTACT");
  await page.keyboard.press("ArrowRight");
  assert.equal(await page.evaluate(() => document.activeElement.innerText), "TITLE");
  await page.keyboard.press("ArrowDown");
  assert.equal((await focused()).row, first);
  await page.keyboard.press("Tab");
  assert.equal((await focused()).row, null, "one Tab leaves the list");
});

describe("shortcuts and the sidebar", () => {
  const search = () => page.getByPlaceholder("Search name, email, practice…");
  const blur = () => page.evaluate(() => document.activeElement?.blur());

  test("/ and Ctrl+F go to the search box, Ctrl+N adds a contact, and the tooltips say so", async () => {
    for (const key of ["/", "Control+f"]) {
      await blur();
      await page.keyboard.press(key);
      assert.ok(await isFocused(search()), `${key} focuses the search box`);
      assert.equal(await search().inputValue(), "", `${key} is not typed into it`);
    }
    // Inside a field "/" is a character like any other.
    await page.keyboard.press("/");
    assert.equal(await search().inputValue(), "/");
    await search().fill("");

    await blur();
    await page.keyboard.press("Control+n");
    await page.getByRole("dialog", { name: "Add Contact" }).waitFor();
    await page.keyboard.press("Escape");
    await dialog().waitFor({ state: "detached" });

    assert.match(await search().getAttribute("title"), /\/.*Ctrl\+F/);
    assert.equal(await search().getAttribute("aria-keyshortcuts"), "/ Control+F");
    const add = page.getByRole("button", { name: "Add Contact", exact: true });
    assert.match(await add.getAttribute("title"), /Ctrl\+N/);
    assert.equal(await add.getAttribute("aria-keyshortcuts"), "Control+N");
  });

  test("a category row of the sidebar filters the contacts page, also from another page", async () => {
    const pressed = (name) =>
      page
        .getByRole("group", { name: "Category" })
        .getByRole("button", { name, exact: true })
        .getAttribute("aria-pressed");
    const listed = () =>
      page.locator("main section").evaluateAll((cards) => cards.map((card) => card.ariaLabel));
    const sidebarRow = (name) => page.locator("aside").getByRole("button", { name });

    await sidebarRow(/^Ortho\b/).click();
    await eventually(listed, ["Beta Care"]);
    assert.equal(await pressed("Ortho"), "true");

    await showTemplates();
    await sidebarRow(/^Derm\b/).click();
    await eventually(listed, ["Alpha Clinic"]);
    assert.equal(await pressed("Derm"), "true");

    // A page switch by the navigation starts the page afresh, unfiltered.
    await showTemplates();
    await page.getByRole("button", { name: "Contacts", exact: true }).click();
    await eventually(listed, ["Alpha Clinic", "Beta Care"]);
    assert.deepEqual(await texts(page.locator("aside li")), [
      "Derm: 1 practice",
      "Ortho: 1 practice",
    ]);
  });
});
