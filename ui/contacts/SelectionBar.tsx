import type { ReactNode } from "react";
import { CircleCheck, CircleDashed, FolderInput, Mail, Trash2, X } from "lucide-react";
import Button from "../components/Button";
import { useSubmitOnce } from "../lib/useSubmitOnce";
import { selectionText, type Selection } from "./model/selection";
import { useRowSelection } from "./selectionContext";

export interface SelectionBarProps {
  onMark: (emailed: boolean) => Promise<void>;
  onMove: () => void;
  /** Starts the mail queue of the selected contacts. */
  onEmail: () => void;
  onDelete: () => Promise<void>;
  /** The Export button, for the selected contacts. */
  exporter: ReactNode;
}

const hasContacts = (selection: Selection) => selection.contacts.size > 0;

/** Along the bottom of the page while records are selected: how many, and what can be done
 *  with them. The count is announced as it changes. */
export default function SelectionBar({
  onMark,
  onMove,
  onEmail,
  onDelete,
  exporter,
}: SelectionBarProps) {
  const { selection, shownCount, allShownSelected, selectAllShown, clear } = useRowSelection();
  const mark = useSubmitOnce(onMark);
  const remove = useSubmitOnce(onDelete);
  const busy = mark.busy || remove.busy;
  const empty = selection.contacts.size === 0 && selection.practices.size === 0;

  return (
    // Stands on the room a showing notification takes, so the notification never covers it.
    <div className="sticky bottom-(--notification-space,0px) z-30 -mx-2 mt-2">
      <p role="status" aria-live="polite" className="sr-only">
        {empty ? "Nothing selected" : selectionText(selection)}
      </p>
      {!empty && (
        <section
          aria-label="Selection"
          className="flex flex-wrap items-center gap-2 rounded-card border border-accent/40 bg-surface px-3 py-2 shadow-dialog"
        >
          <span className="mr-1 font-mono text-xs font-semibold">{selectionText(selection)}</span>
          {!allShownSelected && (
            <Button variant="cancel" size="toolbar" onClick={selectAllShown}>
              Select all {shownCount} shown
            </Button>
          )}
          <div className="ml-auto flex flex-wrap items-center gap-2">
            {hasContacts(selection) && (
              <>
                <Button
                  variant="secondary"
                  size="toolbar"
                  icon={<CircleCheck size={12} />}
                  disabled={busy}
                  onClick={() => void mark.run(true)}
                >
                  Mark sent
                </Button>
                <Button
                  variant="secondary"
                  size="toolbar"
                  icon={<CircleDashed size={12} />}
                  disabled={busy}
                  onClick={() => void mark.run(false)}
                >
                  Mark unsent
                </Button>
                <Button
                  variant="secondary"
                  size="toolbar"
                  icon={<Mail size={12} />}
                  disabled={busy}
                  onClick={onEmail}
                >
                  E-mail them
                </Button>
              </>
            )}
            {selection.practices.size > 0 && (
              <Button
                variant="secondary"
                size="toolbar"
                icon={<FolderInput size={12} />}
                disabled={busy}
                onClick={onMove}
              >
                Move to category…
              </Button>
            )}
            {hasContacts(selection) && exporter}
            <Button
              variant="secondary"
              size="toolbar"
              icon={<Trash2 size={12} className="text-danger" />}
              disabled={busy}
              onClick={() => void remove.run()}
            >
              Delete
            </Button>
            <Button
              variant="cancel"
              size="toolbar"
              icon={<X size={12} />}
              aria-label="Clear the selection"
              onClick={clear}
            >
              Clear
            </Button>
          </div>
        </section>
      )}
    </div>
  );
}
