// Answers asked for the moment the program's script starts, before the rest of the interface
// has loaded, so that the back end prepares them while the script arrives; and taken by the
// part of the page that shows them. Whatever has come by the page's first render is drawn in
// it: the page the program opens on is drawn whole once, not filled in piece by piece.

/** A call asked for at start, and its answer once it has come. */
export interface AskedAtStart<T> {
  promise: Promise<T>;
  answer?: T;
}

/** One call the program asks at start: `ask` sends it, `take` gives it to the first who takes
 *  it and null to everyone after. */
export function startSlot<T>() {
  let asked: AskedAtStart<T> | null = null;
  return {
    ask(call: () => Promise<T>): Promise<T> {
      const start: AskedAtStart<T> = { promise: call() };
      // A failure is the taker's to report, once it takes the answer.
      start.promise.then((answer) => (start.answer = answer)).catch(() => {});
      asked = start;
      return start.promise;
    },
    take(): AskedAtStart<T> | null {
      const start = asked;
      asked = null;
      return start;
    },
  };
}

/** A load whose first call gives the answer asked for at start, when there was one, and whose
 *  every later call asks `call` anew. */
export function loadFirstFrom<T>(start: AskedAtStart<T> | null, call: () => Promise<T>) {
  let first = start;
  return (): Promise<T> => {
    const taken = first;
    first = null;
    return taken ? taken.promise : call();
  };
}
