// A sheet named like a stored category but for letter case imports, once the offer is taken,
// under the stored category rather than starting a second one.
import assert from "node:assert/strict";
import { Buffer } from "node:buffer";
import { after, before, test } from "node:test";
import { openApp, practice, screenshot, startDevHost } from "./harness.mjs";

let host;
let app;

before(async () => {
  host = await startDevHost();
  await host.invoke("upsert_practice", {
    practice: practice({ name: "Acme Pediatrics", city: "Rye", category: "Pediatrician" }),
  });
  app = await openApp(host);
});

after(async () => {
  await app?.browser.close();
  await host?.stop();
});

test("the stored spelling offered for a sheet's name is the category its practices get", async () => {
  const { page } = app;
  const text = [
    "Full name,E-mail address,Clinic,City",
    "Cy Young,cy@birch.org,Birch Clinic,Greenwich",
  ].join("\n");
  await page.getByRole("button", { name: "Import", exact: true }).first().click();
  const dialog = page.getByRole("dialog");
  await dialog.locator('input[type="file"]').setInputFiles({
    name: "pediatrician.csv",
    mimeType: "text/csv",
    buffer: Buffer.from(text, "utf8"),
  });

  await dialog.getByText("Stored as “Pediatrician”.").waitFor();
  await page.setViewportSize({ width: 900, height: 600 });
  await screenshot(page, "import-stored-category-900x600");
  await dialog.getByRole("button", { name: "Use “Pediatrician”" }).click();
  await dialog.getByText("Imported as “Pediatrician”").waitFor();
  assert.equal(await dialog.getByText("Stored as “Pediatrician”.").count(), 0);

  await dialog.getByRole("button", { name: "Import 1 practice" }).click();
  await dialog.getByText("1 contact imported successfully.").waitFor();
  await dialog.getByRole("button", { name: "Done" }).click();

  const stored = await host.invoke("get_practices");
  assert.deepEqual(stored.map(({ name, category }) => [name, category]).sort(), [
    ["Acme Pediatrics", "Pediatrician"],
    ["Birch Clinic", "Pediatrician"],
  ]);
});
