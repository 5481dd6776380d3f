import { useEffect, useState } from "react";
import { LoaderCircle, RotateCcw, Trash2 } from "lucide-react";
import { emptyDeleted, getDeleted, restoreDeleted, type DeletedRecord } from "../api";
import Button from "../components/Button";
import Modal from "../components/Modal";
import { counted } from "../lib/counted";
import type { ShowToast } from "../lib/toast";
import { useSubmitOnce } from "../lib/useSubmitOnce";
import { deletedContents, deletedWhen } from "./deletedText";

export interface RecentlyDeletedModalProps {
  showToast: ShowToast;
  onClose: () => void;
  /** Told once records came back, for the frame to load everything again. */
  onRestored: () => void;
}

type Listing =
  | { state: "loading" }
  | { state: "failed"; error: string }
  | { state: "listed"; records: DeletedRecord[] };

const describe = (error: unknown) => (typeof error === "string" ? error : String(error));

/** The deleted practices and contacts of the last 30 days, newest first, each with when it
 *  was deleted and a Restore button; "Empty" forgets them all for good, after asking. */
export default function RecentlyDeletedModal({
  showToast,
  onClose,
  onRestored,
}: RecentlyDeletedModalProps) {
  const [listing, setListing] = useState<Listing>({ state: "loading" });
  const [loads, setLoads] = useState(0);

  useEffect(() => {
    let current = true;
    getDeleted().then(
      (records) => current && setListing({ state: "listed", records }),
      (error: unknown) => current && setListing({ state: "failed", error: describe(error) }),
    );
    return () => {
      current = false;
    };
  }, [loads]);

  const restore = useSubmitOnce(async (record: DeletedRecord) => {
    try {
      await (record.kind === "practice"
        ? restoreDeleted([record.id], [])
        : restoreDeleted([], [record.id]));
    } catch {
      showToast("Failed to restore", "error");
      setLoads((n) => n + 1);
      return;
    }
    showToast(`Restored ${record.name || "the record"}`);
    setLoads((n) => n + 1);
    onRestored();
  });

  const empty = useSubmitOnce(async (records: DeletedRecord[]) => {
    if (
      !window.confirm(
        `Delete ${counted(records.length, "record")} for good? This cannot be undone.`,
      )
    ) {
      return;
    }
    try {
      await emptyDeleted();
    } catch {
      showToast("Failed to empty Recently deleted", "error");
      return;
    }
    showToast("Recently deleted emptied");
    setLoads((n) => n + 1);
  });

  const records = listing.state === "listed" ? listing.records : [];
  const busy = restore.busy || empty.busy;

  return (
    <Modal
      title="Recently deleted"
      subtitle="Deleted practices and contacts are kept here for 30 days."
      width={620}
      level={999}
      backdropOpacity={80}
      onClose={onClose}
      footer={
        <>
          <Button
            variant="secondary"
            icon={<Trash2 size={12} />}
            disabled={busy || records.length === 0}
            onClick={() => void empty.run(records)}
          >
            Empty
          </Button>
          <Button variant="cancel" onClick={onClose}>
            Close
          </Button>
        </>
      }
    >
      <div className="flex flex-col gap-3">
        {listing.state === "loading" && (
          <div role="status" className="flex items-center gap-2 font-mono text-xs text-muted">
            <LoaderCircle size={14} className="animate-spin text-accent" />
            Loading…
          </div>
        )}
        {listing.state === "failed" && (
          <p role="alert" className="font-mono text-xs text-danger">
            Recently deleted could not be listed: {listing.error}
          </p>
        )}
        {listing.state === "listed" &&
          (records.length === 0 ? (
            <p className="text-xs text-muted italic">Nothing was deleted in the last 30 days.</p>
          ) : (
            <ul aria-label="Recently deleted" className="flex flex-col gap-2">
              {records.map((record) => (
                <li
                  key={`${record.kind} ${record.id}`}
                  className="flex flex-wrap items-center gap-3 rounded-dialog border border-border bg-bg px-3 py-2"
                >
                  <div className="min-w-0 flex-1">
                    <div dir="auto" className="text-[13px] font-semibold break-words">
                      {record.name || "(no name)"}
                    </div>
                    <div className="text-label text-muted">
                      {deletedContents(record)} · deleted {deletedWhen(record)}
                    </div>
                  </div>
                  <Button
                    variant="secondary"
                    size="toolbar"
                    icon={<RotateCcw size={12} />}
                    disabled={busy}
                    aria-label={`Restore ${record.name || "the record"}`}
                    onClick={() => void restore.run(record)}
                  >
                    Restore
                  </Button>
                </li>
              ))}
            </ul>
          ))}
      </div>
    </Modal>
  );
}
