import { describe, expect, it } from "vitest";
import { runAtOnce, runInSlices, type Steps } from "./slices";

/** Counts to `steps`, spending about `msPerStep` on each. */
function* counting(steps: number, msPerStep: number): Steps<number> {
  let count = 0;
  for (let step = 0; step < steps; step += 1) {
    const end = performance.now() + msPerStep;
    while (performance.now() < end);
    count += 1;
    yield;
  }
  return count;
}

describe("slices", () => {
  it("runs every step at once", () => {
    expect(runAtOnce(counting(5, 0))).toBe(5);
  });

  it("hands the thread back during long work and still finishes it", async () => {
    let timerRan = false;
    setTimeout(() => (timerRan = true), 0);
    const result = runInSlices(counting(20, 5));
    expect(timerRan).toBe(false);
    expect(await result).toBe(20);
    expect(timerRan).toBe(true);
  });

  it("keeps the thread for short work", async () => {
    let timerRan = false;
    setTimeout(() => (timerRan = true), 0);
    expect(await runInSlices(counting(3, 0))).toBe(3);
    expect(timerRan).toBe(false);
  });
});
