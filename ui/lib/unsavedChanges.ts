import { useLayoutEffect } from "react";

// The dialogs on screen that hold changes not yet saved, so that leaving the program can ask
// first, as Escape in such a dialog does.
const unsaved = new Set<symbol>();

/** Counts the calling dialog among those with unsaved changes while `dirty` holds. Counted as
 *  the keystroke that made the change is drawn, not a frame later: a close asked for right
 *  after typing must already find it. */
export function useUnsavedChanges(dirty: boolean) {
  useLayoutEffect(() => {
    if (!dirty) return;
    const mark = Symbol("unsaved");
    unsaved.add(mark);
    return () => {
      unsaved.delete(mark);
    };
  }, [dirty]);
}

/** Whether the program may close now: nothing is unsaved, or the user said to discard it. */
export const mayClose = (question: string) => unsaved.size === 0 || window.confirm(question);
