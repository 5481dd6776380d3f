// Every action within reach at the smallest window, at the usual one and at 150% zoom, with
// long and right-to-left texts: measured in Chromium against the real dev host.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { screenshot, withApp } from "./harness.mjs";
import { seed } from "./contacts-seed.mjs";

const LONG_EMAIL =
  "bartholomew.featherstonehaugh-wolfeschlegelsteinhausen@northwestern-regional-pediatrics.example.com";

const LONG_NAMES = [
  {
    name: "Northwestern Regional Pediatric and Adolescent Medicine Associates of Greater Westchester",
    category: "Interventional Cardiology and Vascular Medicine",
    city: "Briarcliff Manor",
    state: "NY",
    phone: "(914) 555-0100",
    contacts: [
      {
        salutation: "Dr.",
        first_name: "Bartholomew Alexander",
        last_name: "Featherstonehaugh-Wolfeschlegelsteinhausen",
        title: "Nurse Practitioner Supervisor of Clinical Rotations",
        email: LONG_EMAIL,
        phone: "(914) 555-0101 ext. 12345",
      },
      { first_name: "Ann", last_name: "Lee", title: "MD", email: "ann@short.test", sent: true },
    ],
  },
  {
    name: "عيادة الرياض التخصصية للأطفال",
    category: "طب الأطفال",
    city: "الرياض",
    contacts: [
      { first_name: "محمد", last_name: "العبدالله", title: "طبيب", email: "m@riyadh.test" },
      { first_name: "נועה", last_name: "כהן", title: "RN", email: "noa@haifa.test" },
    ],
  },
  {
    name: "Short",
    category: "Peds",
    contacts: [{ first_name: "Bo", last_name: "Ng", email: "" }],
  },
];

/** The window sizes a user may have: the smallest allowed, the usual one, and the usual one
 *  at 150% zoom, which leaves two thirds of the CSS pixels. */
const SIZES = [
  { name: "900x600", viewport: { width: 900, height: 600 }, deviceScaleFactor: 1 },
  { name: "1200x800", viewport: { width: 1200, height: 800 }, deviceScaleFactor: 1 },
  { name: "1200x800-zoom150", viewport: { width: 800, height: 533 }, deviceScaleFactor: 1.5 },
];

// The flat view's columns at each size: the title, category and last e-mail leave a narrow
// table first, then the practice; the panel shows them all.
const FLAT_COLUMNS_SHOWN = {
  "900x600": ["CONTACT", "PRACTICE", "EMAIL", "STATUS"],
  "1200x800": [
    "CONTACT",
    "TITLE",
    "PRACTICE",
    "CATEGORY",
    "EMAIL",
    "STATUS",
    "LAST E-MAILED",
    "NEXT VISIT",
  ],
  "1200x800-zoom150": ["CONTACT", "EMAIL", "STATUS"],
};

let host;
let browser;

withApp(async (app) => {
  ({ host, browser } = app);
  await seed(host, LONG_NAMES);
});

/**
 * For every row of the view: whether each of its buttons lies inside the row's card (or the
 * flat table's box), inside the window, and is what a click at its centre hits. The main area
 * is scrolled down step by step, as the long lists draw only the rows near what is shown; a
 * row is measured once it is wholly in view. Nothing is scrolled sideways.
 */
function rowButtonsInReach(page, rowSelector, boxSelector) {
  return page.evaluate(
    async ([rowSelector, boxSelector]) => {
      const main = document.querySelector("main");
      const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
      const problems = [];
      const measured = new Set();
      main.scrollTop = 0;
      for (;;) {
        await frame();
        await frame();
        const view = main.getBoundingClientRect();
        for (const row of document.querySelectorAll(rowSelector)) {
          const rect = row.getBoundingClientRect();
          const key = row.innerText;
          if (measured.has(key) || rect.top < view.top || rect.bottom > view.bottom) continue;
          measured.add(key);
          const box = row.closest(boxSelector).getBoundingClientRect();
          for (const button of row.querySelectorAll("button")) {
            const at = button.getBoundingClientRect();
            const name = `${button.getAttribute("title")} in "${key.split("\n")[0]}"`;
            if (at.left < box.left - 0.5 || at.right > box.right + 0.5) {
              problems.push(`${name}: ${at.left}–${at.right} outside ${box.left}–${box.right}`);
            } else if (at.right > window.innerWidth) {
              problems.push(`${name}: ends at ${at.right}, the window at ${window.innerWidth}`);
            } else {
              const hit = document.elementFromPoint(at.left + at.width / 2, at.top + at.height / 2);
              if (!button.contains(hit)) problems.push(`${name}: covered by ${hit?.outerHTML}`);
            }
          }
        }
        if (main.scrollTop + main.clientHeight >= main.scrollHeight - 1) break;
        main.scrollTop += main.clientHeight / 3;
      }
      main.scrollTop = 0;
      return { rows: measured.size, problems };
    },
    [rowSelector, boxSelector],
  );
}

/** Elements of the main area that scroll sideways. */
const sidewaysScrollers = (page) =>
  page.evaluate(() =>
    [document.querySelector("main"), ...document.querySelectorAll("main *")]
      .filter((element) => element.scrollWidth > element.clientWidth + 1)
      .filter((element) => ["auto", "scroll"].includes(getComputedStyle(element).overflowX))
      .map((element) => `${element.tagName}.${element.className}`),
  );

/** Text pieces of the rows that are cut (ellipsis) without their full text in a title. */
const cutWithoutFullText = (page, rowSelector) =>
  page.evaluate((rowSelector) => {
    const found = [];
    for (const row of document.querySelectorAll(rowSelector)) {
      for (const element of row.querySelectorAll("*")) {
        if (element.scrollWidth <= element.clientWidth + 1) continue;
        if (getComputedStyle(element).textOverflow !== "ellipsis") continue;
        const text = element.textContent.trim();
        const titled = element.closest("[title]");
        if (titled?.getAttribute("title") !== text) found.push(text);
      }
    }
    return found;
  }, rowSelector);

/**
 * The user's texts (names, places, e-mails, titles, categories) that share a direction run
 * with the text around them instead of having one of their own. A text has its own when it
 * alone fills an element that isolates it: `unicode-bidi: isolate` (a bdi, dir=auto), or a
 * box of its own (a block, a flex item, an inline block).
 */
const textsNotIsolated = (page, texts) =>
  page.evaluate((texts) => {
    const isolates = (element) => {
      const style = getComputedStyle(element);
      return (
        ["isolate", "isolate-override", "plaintext"].includes(style.unicodeBidi) ||
        !["inline", "contents"].includes(style.display)
      );
    };
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    const found = [];
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const text = node.textContent.trim();
      if (!texts.some((user) => text.includes(user))) continue;
      let element = node.parentElement;
      while (element && element.textContent.trim() === text && !isolates(element)) {
        element = element.parentElement;
      }
      if (!element || element.textContent.trim() !== text) found.push(text);
    }
    return found;
  }, texts);

const GROUPED_ROWS = "main section tbody tr";
const FLAT_ROWS = "table[aria-rowcount] tbody tr[data-index]";

for (const size of SIZES) {
  describe(`at ${size.name}`, () => {
    let page;
    before(async () => {
      page = await browser.newPage({
        viewport: size.viewport,
        deviceScaleFactor: size.deviceScaleFactor,
        locale: "en-US",
      });
      await page.goto(host.url);
      await page.locator("main section").first().waitFor();
      await page.locator("aside li").first().waitFor();
    });
    after(() => page.close());

    test("grouped view: every action of every card and row is inside its card and clickable", async () => {
      await screenshot(page, `layout-grouped-${size.name}`);
      const headers = await rowButtonsInReach(page, "main section > div:first-child", "section");
      assert.deepEqual(headers.problems, []);
      const rows = await rowButtonsInReach(page, GROUPED_ROWS, "section");
      assert.equal(rows.rows, 5);
      assert.deepEqual(rows.problems, []);
      assert.deepEqual(await sidewaysScrollers(page), []);
    });

    test("grouped view: the columns line up from card to card", async () => {
      const columnLefts = await page.evaluate((selector) => {
        const rows = [...document.querySelectorAll(selector)];
        return rows.map((row) =>
          [...row.children].map((cell) => Math.round(cell.getBoundingClientRect().left)),
        );
      }, GROUPED_ROWS);
      for (const lefts of columnLefts) assert.deepEqual(lefts, columnLefts[0]);
    });

    test("grouped view: cut texts show their full text on hover, user texts are isolated", async () => {
      assert.deepEqual(await cutWithoutFullText(page, "main section"), []);
      const userTexts = LONG_NAMES.flatMap(({ contacts, name, city = "", category }) => [
        name,
        city,
        category,
        ...contacts.flatMap((c) => [c.first_name, c.last_name, c.title, c.email]),
      ]).filter((text) => text !== "");
      assert.deepEqual(await textsNotIsolated(page, userTexts), []);
    });

    describe("flat view", () => {
      before(async () => {
        await page.getByRole("button", { name: "Flat", exact: true }).click();
        await page.locator(FLAT_ROWS).first().waitFor();
      });

      test("every action and the status are in view without scrolling sideways", async () => {
        await screenshot(page, `layout-flat-${size.name}`);
        assert.deepEqual(await sidewaysScrollers(page), []);
        const rows = await rowButtonsInReach(page, FLAT_ROWS, "table");
        assert.equal(rows.rows, 5);
        assert.deepEqual(rows.problems, []);
        const statusRight = await page
          .getByRole("columnheader", { name: "Status" })
          .evaluate((header) => header.getBoundingClientRect().right);
        assert.ok(statusRight <= size.viewport.width, `Status ends at ${statusRight}`);
      });

      test("a narrow table leaves out the columns that matter least instead of cutting all", async () => {
        const columns = await page.locator("table[aria-rowcount] thead th").evaluateAll((heads) =>
          heads
            .filter((head) => getComputedStyle(head).display !== "none")
            .filter((head) => !head.classList.contains("sr-only"))
            .map((head) => [
              head.innerText.replace(/\s+/g, " "),
              head.getBoundingClientRect().width,
            ]),
        );
        assert.deepEqual(
          columns.map(([title]) => title),
          FLAT_COLUMNS_SHOWN[size.name],
        );
        // Each name, practice and address keeps room for more than a few letters.
        for (const [title, width] of columns) {
          if (["CONTACT", "PRACTICE", "EMAIL"].includes(title)) {
            assert.ok(width >= 120, `${title} is ${width} px wide`);
          }
        }
        // The texts of a row line up under their headers.
        const cells = await page
          .locator(FLAT_ROWS)
          .first()
          .locator("td")
          .evaluateAll((tds) => tds.filter((td) => getComputedStyle(td).display !== "none").length);
        assert.equal(cells, columns.length + 1);
      });

      test("cut texts show their full text on hover, user texts are isolated", async () => {
        assert.deepEqual(await cutWithoutFullText(page, FLAT_ROWS), []);
        const userTexts = LONG_NAMES.flatMap(({ contacts, name, category }) => [
          name,
          category,
          ...contacts.flatMap((c) => [c.first_name, c.last_name, c.title, c.email]),
        ]).filter((text) => text !== "");
        assert.deepEqual(await textsNotIsolated(page, userTexts), []);
      });
    });
  });
}

test("the sidebar and a practice's details keep a right-to-left name apart from the figures", async () => {
  const page = await browser.newPage({ viewport: { width: 1200, height: 800 }, locale: "en-US" });
  await page.goto(host.url);
  const card = page.getByRole("region", { name: "عيادة الرياض التخصصية للأطفال" });
  await card.waitFor();
  // The count stays after the Arabic place in reading order: left of nothing it follows.
  const [place, count] = await card
    .getByText(/contacts/)
    .first()
    .evaluate((line) => {
      const range = document.createRange();
      const rects = (text) => {
        const node = [...line.querySelectorAll("*"), line]
          .flatMap((element) => [...element.childNodes])
          .find((child) => child.nodeType === Node.TEXT_NODE && child.textContent.includes(text));
        const at = node.textContent.indexOf(text);
        range.setStart(node, at);
        range.setEnd(node, at + text.length);
        return range.getBoundingClientRect();
      };
      return [rects("الرياض").right, rects("2 contacts").left];
    });
  assert.ok(place < count, `the count (${count}) moved into the Arabic run (${place})`);
  assert.deepEqual(await textsNotIsolated(page, ["طب الأطفال", "Interventional Cardiology"]), []);
  await page.close();
});
