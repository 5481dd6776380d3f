import { useState } from "react";
import { Pencil, Trash2 } from "lucide-react";
import type { HistoryEntry } from "../api";
import Button from "../components/Button";
import IconButton from "../components/IconButton";
import { useSubmitOnce } from "../lib/useSubmitOnce";

/** What the panel does with a note: each resolves once done, true when it was. */
export interface NoteChanges {
  edit: (entry: HistoryEntry, text: string) => Promise<boolean>;
  remove: (entry: HistoryEntry) => Promise<boolean>;
}

/** A note that is there to change: not deleted. */
export const isLiveNote = (entry: HistoryEntry) => entry.kind === "note" && entry.deleted_at === "";

/** A note of the history with its Edit and Delete, or its text being changed in place. */
export default function NoteEntry({
  entry,
  changes,
}: {
  entry: HistoryEntry;
  changes: NoteChanges;
}) {
  const [draft, setDraft] = useState<string | null>(null);
  const save = useSubmitOnce(async () => {
    if (draft === null || draft.trim() === "") return;
    if (await changes.edit(entry, draft.trim())) setDraft(null);
  });
  const remove = useSubmitOnce(() => changes.remove(entry));

  if (draft === null) {
    return (
      <div className="mt-0.5 flex items-start gap-1">
        <p className="min-w-0 flex-1 break-words whitespace-pre-wrap text-muted">{entry.note}</p>
        <IconButton title="Edit note" compact onClick={() => setDraft(entry.note)}>
          <Pencil size={12} />
        </IconButton>
        <IconButton
          title="Delete note"
          variant="danger"
          compact
          disabled={remove.busy}
          onClick={() => void remove.run()}
        >
          <Trash2 size={12} />
        </IconButton>
      </div>
    );
  }
  return (
    <div className="mt-1 flex flex-col gap-1.5">
      <textarea
        aria-label="Edit note"
        autoFocus
        rows={3}
        className="w-full resize-y rounded-field border border-border bg-bg px-2.5 py-[7px] font-mono text-xs text-text"
        value={draft}
        onChange={(event) => setDraft(event.target.value)}
        onKeyDown={(event) => {
          // Ctrl+Enter saves, Escape puts the note back as it was and leaves the panel open.
          if (event.key === "Enter" && (event.ctrlKey || event.metaKey)) {
            event.preventDefault();
            void save.run();
          } else if (event.key === "Escape") {
            event.preventDefault();
            setDraft(null);
          }
        }}
      />
      <div className="flex justify-end gap-2">
        <Button variant="cancel" size="toolbar" onClick={() => setDraft(null)}>
          Cancel
        </Button>
        <Button
          variant="secondary"
          size="toolbar"
          disabled={draft.trim() === "" || save.busy}
          onClick={() => void save.run()}
        >
          Save note
        </Button>
      </div>
    </div>
  );
}
