import { useEffect, useState } from "react";
import { DatabaseBackup, History, LoaderCircle } from "lucide-react";
import {
  backUpNow,
  listBackups,
  restoreBackup,
  type ListedBackup,
  type RestoreOutcome,
} from "../api";
import Button from "../components/Button";
import Modal from "../components/Modal";
import type { ShowToast } from "../lib/toast";
import { useSubmitOnce } from "../lib/useSubmitOnce";
import { backupContents, backupDate, fileSize } from "../lib/backupText";

export interface BackupsModalProps {
  showToast: ShowToast;
  onClose: () => void;
  /** Told once a backup has replaced the data, for the frame to load everything again. */
  onRestored: (outcome: RestoreOutcome) => void;
}

type Listing =
  | { state: "loading" }
  | { state: "failed"; error: string }
  | { state: "listed"; backups: ListedBackup[] };

const describe = (error: unknown) => (typeof error === "string" ? error : String(error));

/** The backups, newest first, each with what it holds and a Restore button; "Back Up Now" on
 *  top. Restoring asks first, then replaces every record with the backup's. */
export default function BackupsModal({ showToast, onClose, onRestored }: BackupsModalProps) {
  const [listing, setListing] = useState<Listing>({ state: "loading" });
  const [failure, setFailure] = useState("");
  const [loads, setLoads] = useState(0);

  useEffect(() => {
    let current = true;
    listBackups().then(
      (backups) => current && setListing({ state: "listed", backups }),
      (error: unknown) => current && setListing({ state: "failed", error: describe(error) }),
    );
    return () => {
      current = false;
    };
  }, [loads]);

  const backUp = useSubmitOnce(async () => {
    setFailure("");
    try {
      const backup = await backUpNow();
      showToast(`Backed up to ${backup.name}`);
      setLoads((n) => n + 1);
    } catch (error) {
      setFailure(`The backup could not be made: ${describe(error)}`);
      showToast("Backup failed", "error");
    }
  });

  const restore = useSubmitOnce(async (backup: ListedBackup) => {
    // Begins with its verb, which the desktop program's dialog puts on its button.
    const question =
      `Restore the backup of ${backupDate(backup)}? It replaces all practices, contacts and` +
      " templates; the data you have now is backed up first.";
    if (!window.confirm(question)) return;
    setFailure("");
    try {
      onRestored(await restoreBackup(backup.name));
    } catch (error) {
      setFailure(`Nothing was restored: ${describe(error)}`);
      showToast("Restore failed", "error");
      setLoads((n) => n + 1);
    }
  });

  const busy = backUp.busy || restore.busy;

  return (
    <Modal
      title="Backups"
      width={620}
      level={999}
      backdropOpacity={80}
      onClose={onClose}
      footer={
        <Button variant="cancel" onClick={onClose}>
          Close
        </Button>
      }
    >
      <div className="flex flex-col gap-4">
        <div className="flex flex-wrap items-center justify-between gap-3">
          <p className="max-w-[400px] text-xs text-muted">
            A backup is made when the program starts, once a day; the 14 newest are kept. Restoring
            one backs up the data you have first.
          </p>
          <Button
            variant="secondary"
            size="toolbar"
            icon={<DatabaseBackup size={12} />}
            disabled={busy}
            onClick={() => void backUp.run()}
          >
            {backUp.busy ? "Backing up…" : "Back Up Now"}
          </Button>
        </div>
        {failure && (
          <p role="alert" className="font-mono text-xs text-danger">
            {failure}
          </p>
        )}
        {listing.state === "loading" && (
          <div role="status" className="flex items-center gap-2 font-mono text-xs text-muted">
            <LoaderCircle size={14} className="animate-spin text-accent" />
            Checking backups…
          </div>
        )}
        {listing.state === "failed" && (
          <p role="alert" className="font-mono text-xs text-danger">
            The backups could not be listed: {listing.error}
          </p>
        )}
        {listing.state === "listed" &&
          (listing.backups.length === 0 ? (
            <p className="text-xs text-muted italic">No backups yet.</p>
          ) : (
            <ul aria-label="Backups" className="flex flex-col gap-2">
              {listing.backups.map((backup) => (
                <li
                  key={backup.name}
                  className="flex flex-wrap items-center gap-3 rounded-dialog border border-border bg-bg px-3 py-2"
                >
                  <div className="min-w-0 flex-1">
                    <div className="text-[13px] font-semibold">{backupDate(backup)}</div>
                    <div
                      className={`text-label ${backup.error === undefined ? "text-muted" : "text-danger"}`}
                    >
                      {fileSize(backup.size)} · {backupContents(backup)}
                    </div>
                  </div>
                  <Button
                    variant="secondary"
                    size="toolbar"
                    icon={<History size={12} />}
                    disabled={busy || backup.error !== undefined}
                    aria-label={`Restore the backup of ${backupDate(backup)}`}
                    onClick={() => void restore.run(backup)}
                  >
                    Restore
                  </Button>
                </li>
              ))}
            </ul>
          ))}
        {restore.busy && (
          <div role="status" className="flex items-center gap-2 font-mono text-xs text-muted">
            <LoaderCircle size={14} className="animate-spin text-accent" />
            Restoring…
          </div>
        )}
      </div>
    </Modal>
  );
}
