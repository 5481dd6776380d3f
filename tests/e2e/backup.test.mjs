// Backups at start, on request, and restoring one, through the real page and back end.
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { setTimeout as sleep } from "node:timers/promises";
import { contact, openApp, practice, screenshot, startDevHost } from "./harness.mjs";

let host;
let app;

async function practiceNames() {
  return (await host.invoke("get_practices")).map(({ name }) => name).sort();
}

async function waitForBackups(count) {
  for (let tries = 0; tries < 100; tries += 1) {
    const backups = await host.invoke("host.list_backups");
    if (backups.length >= count) return backups;
    await sleep(100);
  }
  throw new Error(`fewer than ${count} backups`);
}

before(async () => {
  host = await startDevHost();
  const id = await host.invoke("upsert_practice", {
    practice: practice({ name: "Acme Pediatrics", category: "Pediatrics" }),
  });
  await host.invoke("upsert_contact", {
    contact: contact({ practice_id: id, first_name: "Zoë", last_name: "Lee" }),
  });
  app = await openApp(host);
});

after(async () => {
  await app?.browser.close();
  await host?.stop();
});

async function openBackups() {
  const { page } = app;
  await page.getByRole("button", { name: "Backups" }).click();
  const dialog = page.getByRole("dialog", { name: "Backups" });
  await dialog.getByRole("list", { name: "Backups" }).waitFor();
  return dialog;
}

test("the start makes a backup of a database with practices, once a day", async () => {
  const [backup] = await waitForBackups(1);
  assert.match(backup.name, /^quorvel-\d{8}-\d{6}-n\d+\.db$/);
  assert.equal(backup.practices, 1);
  assert.equal(backup.contacts, 1);
  // Loading the page again the same day makes none.
  await app.page.reload();
  await app.page.getByText("Acme Pediatrics").first().waitFor();
  assert.equal(await host.invoke("host.back_up_if_due").then(({ backup: made }) => made), null);
  assert.equal((await host.invoke("host.list_backups")).length, 1);
});

test("Back Up Now adds a backup; restoring one brings its data back and keeps today's", async () => {
  const { page } = app;
  const dialog = await openBackups();
  await dialog.getByRole("button", { name: "Back Up Now" }).click();
  await page.getByText(/^Backed up to quorvel-\d{8}-\d{6}-n\d+\.db$/).waitFor();
  await dialog.getByRole("listitem").nth(1).waitFor();
  await dialog.getByRole("button", { name: "Close" }).last().click();

  await host.invoke("upsert_practice", { practice: practice({ name: "Added After" }) });
  await page.reload();
  await page.getByText("Added After").first().waitFor();

  const restoreDialog = await openBackups();
  await screenshot(page, "backups-dialog");
  page.once("dialog", (question) => {
    assert.match(
      question.message(),
      /^Restore the backup of .*\? It replaces all practices, contacts and templates;/,
    );
    question.accept();
  });
  await restoreDialog
    .getByRole("button", { name: /^Restore the backup of/ })
    .last()
    .click();
  await page.getByText(/^Restored the backup of .*; the data it replaced is in quorvel-/).waitFor();
  await restoreDialog.waitFor({ state: "detached" });
  // The page shows the restored data without being reloaded by hand.
  await page.getByText("Added After").waitFor({ state: "detached" });
  assert.deepEqual(await practiceNames(), ["Acme Pediatrics"]);
  const newest = (await host.invoke("host.list_backups"))[0];
  assert.equal(newest.practices, 2, "the replaced data is the newest backup");
});

test("a backup that cannot be used is shown with its reason and refused", async () => {
  const { page } = app;
  const folder = path.join(host.dir, "backups");
  mkdirSync(folder, { recursive: true });
  const name = "quorvel-20200101-080000.db";
  writeFileSync(path.join(folder, name), "SQLite format 3\0 but then nothing sensible at all");
  const before = await practiceNames();

  const dialog = await openBackups();
  const entry = dialog.getByRole("listitem").last();
  await entry.getByText(/cannot be used/).waitFor();
  assert.equal(await entry.getByRole("button", { name: /^Restore/ }).isDisabled(), true);
  await screenshot(page, "backups-damaged");
  await dialog.getByRole("button", { name: "Close" }).last().click();

  await assert.rejects(host.invoke("host.restore_backup", { name }), /cannot be used/);
  await assert.rejects(
    host.invoke("host.restore_backup", { name: "../quorvel.db" }),
    /not the name of a backup/,
  );
  assert.deepEqual(await practiceNames(), before);
});
