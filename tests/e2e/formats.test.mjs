// Numbers and dates read alike everywhere, in the style of the user's locale.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { contact, launchBrowser, practice, startDevHost } from "./harness.mjs";

const PRACTICES = 121;

let host;
let browser;

before(async () => {
  host = await startDevHost();
  // 1,210 contacts, all with an address: every count of the page runs past a thousand.
  const practices = Array.from({ length: PRACTICES }, (_, p) => ({
    practice: practice({ name: `Clinic ${String(p).padStart(3, "0")}`, category: "Derm" }),
    contacts: Array.from({ length: 10 }, (_, c) =>
      contact({ first_name: `F${c}`, last_name: `L${p}`, email: `c${p}.${c}@clinic.test` }),
    ),
  }));
  await host.invoke("import_contacts", { practices });
  const [first] = await host.invoke("get_contacts");
  await host.invoke("record_email_sent", {
    id: first.id,
    template_category: "",
    template_title: "",
    subject: "Hello",
  });
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await host?.stop();
});

/** The page's counts and the composer's date of the last e-mail, in a browser set to
 *  `locale`. */
async function shownIn(locale) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 }, locale });
  try {
    await page.goto(host.url);
    await page.locator("section").first().waitFor();
    const frame = page.locator("header");
    await frame.getByText(/^Contacts: [1-9]/).waitFor();
    const shown = {
      headline: await page.locator("h1 + p").innerText(),
      frame: await frame.innerText(),
      sidebar: await page.getByTestId("email-progress").innerText(),
    };
    await page.getByRole("button", { name: /^Compose to F0 L0$/ }).click();
    const line = page.getByRole("dialog").getByText(/^Last e-mailed /);
    shown.lastEmailed = await line.innerText();
    return shown;
  } finally {
    await page.close();
  }
}

test("counts and dates follow the user's locale, in one style each", async () => {
  const today = (locale, options) => new Intl.DateTimeFormat(locale, options).format(new Date());

  const american = await shownIn("en-US");
  assert.equal(american.headline, "1 sent · 1,210 with email · 1,210 total");
  assert.match(american.frame, /Practices:\s*121\s+Contacts:\s*1,210\s+Sent:\s*1 \(0%\)/);
  assert.match(american.sidebar, /1 of 1,210 emailed/);
  assert.equal(
    american.lastEmailed,
    `Last e-mailed ${today("en-US", { month: "short", day: "numeric" })}`,
  );

  const german = await shownIn("de-DE");
  assert.equal(german.headline, "1 sent · 1.210 with email · 1.210 total");
  assert.match(german.frame, /Contacts:\s*1\.210/);
  assert.match(german.sidebar, /1 of 1\.210 emailed/);
  assert.equal(
    german.lastEmailed,
    `Last e-mailed ${today("de-DE", { month: "short", day: "numeric" })}`,
  );
});
