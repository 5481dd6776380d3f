// The lists of the page the program opens on are what the user waits for longest. Work that
// can wait a moment (the backup at start) is sent once those lists have come and been shown,
// so that the back end builds and sends them, and the page draws them, without sharing the
// machine.
import { whenIdleAfterPaint } from "./afterPaint";

let startLoad: Promise<void> = Promise.resolve();

/** Holds back the calls that wait for `load` until it has settled, however it ends, and the
 *  page has drawn what came. */
export function holdUntilStartLoaded(load: Promise<unknown>) {
  const shown = () => new Promise<void>((resolve) => whenIdleAfterPaint(resolve));
  startLoad = load.then(shown, shown);
}

/** Settles once the start's lists have come (or failed) and been drawn; at once when none
 *  were asked for. */
export const startLoaded = (): Promise<void> => startLoad;
