import { useCallback } from "react";
import { undoChange, type ChangeDone } from "../api";
import { UNDO_LABEL, type ShowToast, type ToastAction } from "../lib/toast";

interface Options {
  showToast: ShowToast;
  reload: () => Promise<void>;
  /** Opens the Recently deleted dialog, which a delete's notification links to. */
  openDeleted: () => void;
}

/** The page's writes that can be taken back: each shows its notification with Undo (and,
 *  for a delete, the way to Recently deleted), and reloads after the write and after its
 *  undo. The changes of one action are taken back newest first. */
export function useUndoableWrites({ showToast, reload, openDeleted }: Options) {
  return useCallback(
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
        return;
      }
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
            showToast("Undone");
            await reload();
          })();
        },
      };
      const actions = deleted ? [undo, { label: "Recently deleted", run: openDeleted }] : [undo];
      showToast(success(done), "success", actions);
      await reload();
    },
    [showToast, reload, openDeleted],
  );
}
