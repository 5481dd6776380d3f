import { useCallback, useEffect, useState } from "react";
import { backUpIfDue, backUpNow, onMenuCommand, type RestoreOutcome } from "../api";
import { backupDate } from "../lib/backupText";
import { startLoaded } from "../lib/startLoad";
import type { ShowToast } from "../lib/toast";

// One automatic backup per start of the program, however often the frame is drawn again.
let startupBackup: Promise<unknown> | null = null;

const describe = (error: unknown) => (typeof error === "string" ? error : String(error));

/**
 * The frame's part in keeping the data safe: the backup at start (only a failure is told),
 * the menu bar's Back Up Now, Restore from Backup… and Recently Deleted…, the two dialogs' state, and what
 * follows a restore: every page and figure loads again (`generation` changes) and the user is
 * told what was restored and where the replaced data went.
 */
export function useDataSafety(showToast: ShowToast) {
  const [backupsOpen, setBackupsOpen] = useState(false);
  const [deletedOpen, setDeletedOpen] = useState(false);
  const [generation, setGeneration] = useState(0);

  useEffect(() => {
    startupBackup ??= startLoaded()
      .then(backUpIfDue)
      .catch((error: unknown) => showToast(`Automatic backup failed: ${describe(error)}`, "error"));
  }, [showToast]);

  useEffect(
    () =>
      onMenuCommand((command) => {
        if (command === "restore-backup") {
          setBackupsOpen(true);
          return;
        }
        if (command === "recently-deleted") {
          setDeletedOpen(true);
          return;
        }
        if (command !== "back-up-now") return;
        backUpNow().then(
          (backup) => showToast(`Backed up to ${backup.name}`),
          (error: unknown) => showToast(`Backup failed: ${describe(error)}`, "error"),
        );
      }),
    [showToast],
  );

  const restored = useCallback(
    ({ restored, safety }: RestoreOutcome) => {
      setBackupsOpen(false);
      setGeneration((n) => n + 1);
      showToast(
        `Restored the backup of ${backupDate(restored)}; the data it replaced is in ${safety.name}`,
      );
    },
    [showToast],
  );

  return {
    backupsOpen,
    openBackups: () => setBackupsOpen(true),
    closeBackups: () => setBackupsOpen(false),
    restored,
    generation,
    deletedOpen,
    openDeleted: () => setDeletedOpen(true),
    closeDeleted: () => setDeletedOpen(false),
    // Records put back from the store: every page and figure loads again.
    restoredDeleted: () => setGeneration((n) => n + 1),
  };
}
