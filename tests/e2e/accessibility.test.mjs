// axe-core on every page and every dialog, and the contrast of the quiet colours, in Chromium
// against the real dev host.
import assert from "node:assert/strict";
import { before, describe, test } from "node:test";
import { seriousViolations, settledAnimations } from "./axe.mjs";
import { NO_DETAILS, sampleFile, withApp } from "./harness.mjs";
import { clearPractices, seed } from "./contacts-seed.mjs";

const CLINICS = [
  {
    name: "Alpha Clinic",
    category: "Derm",
    city: "Austin",
    state: "TX",
    phone: "555-0100",
    contacts: [
      {
        salutation: "Dr.",
        first_name: "Jane",
        last_name: "Smith",
        title: "MD",
        email: "jane@alpha.test",
        phone: "555-0101",
        sent: true,
      },
      { first_name: "Tom", last_name: "Brown", email: "" },
      { first_name: "Pat", last_name: "Plus", email: "+plus@alpha.test" },
    ],
  },
  { name: "Gamma Ortho", category: "" },
  // A second copy of the first, for the duplicate finder.
  { name: "Alpha Clinic, P.C.", category: "Derm", city: "Austin", state: "TX" },
];

let host;
let page;

withApp((app) => {
  ({ host, page } = app);
  page.setDefaultTimeout(5000);
});

const dialog = () => page.getByRole("dialog");
const contactRow = (name) => page.getByRole("row", { name: new RegExp(name) });
const practiceCard = (name) => page.getByRole("region", { name, exact: true });

async function showTemplates() {
  await page.getByRole("button", { name: "Templates", exact: true }).click();
  await page.getByRole("heading", { name: "Email Templates" }).waitFor();
}

async function chooseWorkbook() {
  await page.getByRole("button", { name: "Import", exact: true }).click();
  await dialog().locator('input[type="file"]').setInputFiles(sampleFile("sample-workbook.xlsx"));
  await dialog().getByText("12 practices · 25 contacts").waitFor();
}

/** Each place a user can be, reached from a freshly loaded contacts page. */
const PLACES = [
  ["the contacts page, grouped", async () => {}],
  [
    "the contacts page, flat and sorted",
    async () => {
      await page.getByRole("button", { name: "Flat", exact: true }).click();
      await page.getByRole("columnheader", { name: "Practice" }).getByRole("button").click();
    },
  ],
  [
    "the templates page with a card open",
    async () => {
      await showTemplates();
      await page.locator("article button[aria-expanded]").first().click();
    },
  ],
  [
    "the contact editor",
    () => page.getByRole("button", { name: "Add Contact", exact: true }).click(),
  ],
  [
    "the contact editor creating a practice",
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
    "the composer with its template list open",
    async () => {
      await contactRow("Jane Smith")
        .getByRole("button", { name: /^Compose/ })
        .click();
      await dialog().locator('[aria-haspopup="listbox"]').click();
    },
  ],
  [
    "the composer for an address the mail program would refuse",
    () =>
      contactRow("Pat Plus")
        .getByRole("button", { name: /^Compose/ })
        .click(),
  ],
  [
    "the contact panel with its history",
    async () => {
      const [jane] = (await host.invoke("get_contacts")).filter((c) => c.last_name === "Smith");
      await host.invoke("add_contact_note", { id: jane.id, note: "Left samples" });
      await contactRow("Jane Smith")
        .getByRole("button", { name: "Dr. Jane Smith", exact: true })
        .click();
      await dialog().getByRole("list", { name: "History" }).getByRole("listitem").first().waitFor();
    },
  ],
  [
    "the practice panel with its timeline and call plan",
    async () => {
      const alpha = (await host.invoke("get_practices")).find((p) => p.name === "Alpha Clinic");
      await host.invoke("set_visit_interval", { practice_id: alpha.id, weeks: 2 });
      await host.invoke("log_activity", {
        activity: {
          practice_id: alpha.id,
          kind: "call",
          at: "2027-01-04T09:30",
          outcome: "Reached",
          contact_ids: [],
          note: "Asked for samples",
          next_step: { due: "2027-01-18", text: "Bring samples" },
        },
      });
      await practiceCard("Alpha Clinic")
        .getByRole("button", { name: "Alpha Clinic", exact: true })
        .click();
      await dialog()
        .getByRole("list", { name: "Timeline" })
        .getByRole("listitem")
        .first()
        .waitFor();
    },
  ],
  [
    "the log dialog",
    () =>
      practiceCard("Alpha Clinic")
        .getByRole("button", { name: "Log visit at Alpha Clinic" })
        .click(),
  ],
  [
    "the Today page",
    async () => {
      const alpha = (await host.invoke("get_practices")).find((p) => p.name === "Alpha Clinic");
      await host.invoke("set_visit_interval", { practice_id: alpha.id, weeks: 1 });
      await page.getByRole("button", { name: /^Today/ }).click();
      await page.getByRole("heading", { name: "Visits due" }).waitFor();
    },
  ],
  [
    "the duplicate finder",
    async () => {
      await page.getByRole("button", { name: "Find duplicates", exact: true }).click();
      await dialog().getByRole("list", { name: "Duplicate practices" }).waitFor();
    },
  ],
  [
    "the merge review",
    async () => {
      await page.getByRole("button", { name: "Find duplicates", exact: true }).click();
      await dialog()
        .getByRole("button", { name: /^Review merge/ })
        .first()
        .click();
      await dialog().getByRole("region", { name: "Result of the merge" }).waitFor();
    },
  ],
  ["the import dialog", () => page.getByRole("button", { name: "Import", exact: true }).click()],
  ["the import dialog's sheets", chooseWorkbook],
  [
    "the template editor",
    async () => {
      await showTemplates();
      await page.getByRole("button", { name: "New Template" }).click();
    },
  ],
  [
    "your details, from the templates page",
    async () => {
      await showTemplates();
      await page.getByRole("button", { name: "Your details" }).click();
      await dialog().getByRole("textbox", { name: "Your name" }).waitFor();
    },
  ],
  [
    "the first letter asking for your details",
    async () => {
      host.sql("DELETE FROM sender_profile;");
      await contactRow("Jane Smith")
        .getByRole("button", { name: /^Compose/ })
        .click();
      await dialog().getByRole("button", { name: "Not now" }).waitFor();
      // Answered behind the page's back, so that the places after this one compose at once.
      await host.invoke("save_sender_profile", { profile: NO_DETAILS });
    },
  ],
  [
    "the mail queue's start dialog",
    async () => {
      await host.invoke("discard_mail_queue");
      await page.goto(host.url);
      await page.getByRole("button", { name: /^E-mail the \d+ shown$/ }).click();
    },
  ],
  [
    "the composer walking a mail queue, with the offer to continue it behind",
    async () => {
      await startMailQueue();
      await page.getByRole("button", { name: /^Continue e-mailing/ }).click();
      await dialog().getByRole("button", { name: "Send & next" }).waitFor();
    },
  ],
  [
    "the mail queue's summary with a line open",
    async () => {
      await startMailQueue();
      for (const position of [0, 1]) {
        await host.invoke("advance_mail_queue", { position, step: "skip" });
      }
      await page.goto(host.url);
      await page.getByRole("button", { name: "Show the summary" }).click();
      await dialog().getByRole("button", { name: "2 skipped" }).click();
    },
  ],
];

/** A stored run to Jane and Pat, and the page loaded again to offer it. */
async function startMailQueue() {
  await host.invoke("discard_mail_queue");
  const ids = (await host.invoke("get_contacts"))
    .filter(({ email }) => email !== "")
    .map(({ id }) => id);
  await host.invoke("start_mail_queue", {
    ids,
    template_id: null,
    include_recent: true,
    follow_up_days: 30,
  });
  await page.goto(host.url);
}

const animationsSettled = () => settledAnimations(page);

for (const motion of ["reduce", "no-preference"]) {
  describe(`axe-core finds nothing serious (motion: ${motion})`, () => {
    before(async () => {
      await seed(host, CLINICS);
      await page.emulateMedia({ reducedMotion: motion });
    });

    for (const [where, reach] of PLACES) {
      test(where, async () => {
        await page.goto(host.url);
        await practiceCard("Alpha Clinic").waitFor();
        await reach();
        await animationsSettled();
        assert.deepEqual(await seriousViolations(page), []);
      });
    }
  });
}

test("with less motion asked for, cards, dialogs and notifications appear without animating", async () => {
  await seed(host, CLINICS);
  await page.emulateMedia({ reducedMotion: "reduce" });
  await page.goto(host.url);
  await practiceCard("Alpha Clinic").waitFor();
  const animations = () => page.evaluate(() => document.getAnimations().length);
  await page.getByRole("button", { name: "Add Contact", exact: true }).click();
  await dialog().waitFor();
  assert.equal(await animations(), 0, "the editor");
  await page.keyboard.press("Escape");
  await dialog().waitFor({ state: "detached" });
  await showTemplates();
  await page.locator("article button[aria-expanded]").first().click();
  await page.getByRole("heading", { name: "Subject" }).first().waitFor();
  assert.equal(await animations(), 0, "the opened card");
});

test("axe-core finds nothing serious on the welcome of an empty database", async () => {
  await clearPractices(host);
  await page.emulateMedia({ reducedMotion: "no-preference" });
  await page.goto(host.url);
  await page.getByRole("region", { name: "Welcome" }).waitFor();
  await animationsSettled();
  assert.deepEqual(await seriousViolations(page), []);
});

test("quiet text and the unsorted mark stand out at least 4.5:1 from every background", async () => {
  await seed(host, CLINICS);
  await page.goto(host.url);
  await page.getByRole("button", { name: "Flat", exact: true }).click();
  const ratios = await page.evaluate(() => {
    const rgb = (colour) =>
      colour
        .match(/[\d.]+/g)
        .slice(0, 3)
        .map(Number);
    const luminance = (colour) => {
      const [r, g, b] = rgb(colour).map((channel) => {
        const c = channel / 255;
        return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const contrast = (a, b) => {
      const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
      return (light + 0.05) / (dark + 0.05);
    };
    const token = (name) => {
      const probe = document.createElement("span");
      probe.style.color = `var(--color-${name})`;
      document.body.append(probe);
      const colour = getComputedStyle(probe).color;
      probe.remove();
      return colour;
    };
    const unsorted = document.querySelector("th button svg.lucide-chevrons-up-down");
    const quiet = { muted: token("muted"), "unsorted mark": getComputedStyle(unsorted).color };
    const result = {};
    for (const [name, colour] of Object.entries(quiet)) {
      for (const background of ["bg", "surface", "surface2"]) {
        result[`${name} on ${background}`] = contrast(colour, token(background)) >= 4.5;
      }
    }
    return result;
  });
  for (const [pair, enough] of Object.entries(ratios)) assert.ok(enough, pair);
});
