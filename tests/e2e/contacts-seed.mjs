// Seeding and waiting helpers shared by the frame and contacts end-to-end tests.
import assert from "node:assert/strict";
import { setTimeout as sleep } from "node:timers/promises";
import { contact, practice } from "./harness.mjs";

/** Removes every practice (and with them every contact) through the bridge. */
export async function clearPractices(host) {
  for (const { id } of await host.invoke("get_practices")) {
    await host.invoke("delete_practice", { id });
  }
}

/**
 * Replaces every practice and contact by the given ones in one bulk import; `sent: true`
 * on a contact stores it as e-mailed. Returns the stored tree as the back end reads it.
 */
export async function seed(host, entries) {
  await clearPractices(host);
  const practices = entries.map(({ contacts = [], ...fields }) => ({
    practice: practice(fields),
    contacts: contacts.map(({ sent = false, ...person }) => contact({ ...person, emailed: sent })),
  }));
  await host.invoke("import_contacts", { practices });
  // Sent without a date, as an import before imports dated their marks left them: the tests
  // that need an e-mail's date write it themselves.
  host.sql("DELETE FROM contact_history WHERE by_import = 1;");
  return host.invoke("get_practices_with_contacts");
}

/** Polls `read` until it deep-equals `expected`; fails with the last value otherwise. */
export async function eventually(read, expected, timeout = 5000) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    last = await read();
    try {
      assert.deepEqual(last, expected);
      return;
    } catch (error) {
      if (Date.now() > end) throw error;
    }
    await sleep(50);
  }
}

/** Polls `check` until it returns true. */
export async function until(check, what, timeout = 5000) {
  const end = Date.now() + timeout;
  while (!(await check())) {
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

/** The text content of every element a locator matches, trimmed. */
export async function texts(locator) {
  return (await locator.allTextContents()).map((text) => text.trim());
}

/** The rendered text of each cell of each row a locator matches, empty cells left out. */
export function cellTexts(rows) {
  return rows.evaluateAll((elements) =>
    elements.map((row) =>
      [...row.cells].map((cell) => cell.innerText.trim()).filter((text) => text !== ""),
    ),
  );
}
