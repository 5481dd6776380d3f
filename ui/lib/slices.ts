// Long work on the page's one thread, written as a generator that yields between steps, so
// that it can run at once (tests, small inputs) or in slices that leave room for painting.

/** Work that yields now and then and finally returns its result. */
export type Steps<T> = Generator<void, T, undefined>;

// A slice stays well under a frame budget of 100 ms on a busy machine.
const SLICE_MS = 30;

/** Runs every step at once. */
export function runAtOnce<T>(steps: Steps<T>): T {
  for (;;) {
    const step = steps.next();
    if (step.done) return step.value;
  }
}

const nextTask = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

/** Runs the steps in slices of about 30 ms, handing the thread back between them. */
export async function runInSlices<T>(steps: Steps<T>): Promise<T> {
  let start = performance.now();
  for (;;) {
    const step = steps.next();
    if (step.done) return step.value;
    if (performance.now() - start > SLICE_MS) {
      await nextTask();
      start = performance.now();
    }
  }
}
