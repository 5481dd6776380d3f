import { describe, expect, it } from "vitest";
import { holdUntilStartLoaded, startLoaded } from "./startLoad";

/** Whether `promise` has settled by the time the page has had a few frames to spare. */
async function settledSoon(promise: Promise<unknown>) {
  let settled = false;
  void promise.then(() => (settled = true));
  await new Promise((resolve) => setTimeout(resolve, 100));
  return settled;
}

describe("startLoaded", () => {
  it.each([
    ["come", (resolve: () => void) => resolve()],
    ["failed", (_: () => void, reject: (error: Error) => void) => reject(new Error("no database"))],
  ])(
    "holds the waiting calls until the start's lists have %s, then lets them go",
    async (_, end) => {
      let resolve!: () => void;
      let reject!: (error: Error) => void;
      const load = new Promise<void>((res, rej) => {
        resolve = res;
        reject = rej;
      });
      load.catch(() => {});
      holdUntilStartLoaded(load);

      expect(await settledSoon(startLoaded())).toBe(false);
      end(resolve, reject);
      expect(await settledSoon(startLoaded())).toBe(true);
    },
  );
});
