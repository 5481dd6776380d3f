import { useCallback } from "react";
import { undoChange, type ChangeDone } from "../api";
import { UNDO_LABEL, type ShowToast, type ToastAction } from "../lib/toast";

interface Options {
  showToast: ShowToast;
  /** Loads every list again. */
  reload: () => Promise<void>;
  /** Opens the Recently deleted dialog, which a delete's notification links to. */
  openDeleted: () => void;
}

/** The page's writes that can be taken back. `undoActions` gives a notification its Undo
 *  (and, for a delete, the way to Recently deleted): the changes of one action are taken back
 *  newest first, and every list is loaded again after. `performChange` runs a write of many
 *  records, shows its notification with those buttons and loads every list again. */
export function useUndoableWrites({ showToast, reload, openDeleted }: Options) {
  const undoActions = useCallback(
    (done: ChangeDone[], deleted = false): ToastAction[] => {
      const undo: ToastAction = {
        label: UNDO_LABEL,
        run: () => {
          void (async () => {
            try {
              for (const change of [...done].reverse()) await undoChange(change.undo);
            } catch {
              showToast("Failed to undo", "error");
              await reload();
              return;
            }
            await reload();
            showToast("Undone");
          })();
        },
      };
      return deleted ? [undo, { label: "Recently deleted", run: openDeleted }] : [undo];
    },
    [showToast, reload, openDeleted],
  );

  const performChange = useCallback(
    async (
      write: () => Promise<ChangeDone[]>,
      success: (done: ChangeDone[]) => string,
      failure: string,
      deleted = false,
    ) => {
      let done: ChangeDone[];
      try {
        done = await write();
      } catch {
        showToast(failure, "error");
        await reload();
        return;
      }
      await reload();
      showToast(success(done), "success", undoActions(done, deleted));
    },
    [showToast, reload, undoActions],
  );

  return { performChange, undoActions };
}
