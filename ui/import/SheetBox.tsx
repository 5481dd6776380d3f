import { AlertCircle, ChevronDown, ChevronUp } from "lucide-react";
import { useEffect, useEffectEvent, useState } from "react";
import type { PreviewedPractice } from "../api";
import type { SheetEntry } from "./sheetReader";
import { counted } from "../lib/counted";
import StoredCategoryOffer from "../components/StoredCategoryOffer";

function cityAndState(city: string, state: string): string {
  return [city, state].filter((part) => part !== "").join(", ");
}

/** What importing the practice does: it is new, or it is stored and gains its new contacts. */
function standingText(group: PreviewedPractice): string {
  if (group.standing === "new") return `new · ${counted(group.contacts.length, "contact")}`;
  if (group.new_contacts === 0) return "stored — nothing new";
  return `stored — ${counted(group.new_contacts, "new contact")}`;
}

/** A sheet's practices, asked of the reader that holds them when the list opens. */
function PracticeList({ practices }: { practices: () => Promise<PreviewedPractice[]> }) {
  const [groups, setGroups] = useState<PreviewedPractice[] | null>(null);
  const [failure, setFailure] = useState("");
  const load = useEffectEvent(() => practices());
  useEffect(() => {
    let open = true;
    load().then(
      (loaded) => open && setGroups(loaded),
      (error: unknown) => open && setFailure(String(error)),
    );
    return () => {
      open = false;
    };
  }, []);
  if (failure) {
    return (
      <p role="alert" className="border-t border-border px-3.5 py-2 font-mono text-xs text-danger">
        {failure}
      </p>
    );
  }
  return (
    <ul
      aria-busy={groups === null}
      className="max-h-[220px] overflow-y-auto border-t border-border"
    >
      {(groups ?? []).map((group, index) => {
        return (
          <li
            key={index}
            className="flex items-center justify-between gap-3 border-b border-divider px-3.5 py-2 last:border-b-0"
          >
            <div className="min-w-0">
              <div dir="auto" title={group.practice.name} className="truncate text-xs text-text">
                {group.practice.name}
              </div>
              <div
                dir="auto"
                title={cityAndState(group.practice.city, group.practice.state)}
                className="truncate text-label text-muted"
              >
                {cityAndState(group.practice.city, group.practice.state)}
              </div>
            </div>
            <span className="shrink-0 font-mono text-label text-muted">{standingText(group)}</span>
          </li>
        );
      })}
    </ul>
  );
}

/** One sheet of the workbook: its tick, what was found, and its practice list when open. */
export default function SheetBox({
  entry,
  expanded,
  practices,
  onToggleSelected,
  onToggleExpanded,
  onChooseColumns,
  storedCategory,
  onUseCategory,
}: {
  entry: SheetEntry;
  expanded: boolean;
  practices: () => Promise<PreviewedPractice[]>;
  onToggleSelected: () => void;
  onToggleExpanded: () => void;
  /** Opens the mapping step for this sheet. */
  onChooseColumns: () => void;
  /** The stored category the sheet's name differs from only in case or spaces, if any. */
  storedCategory: string | null;
  onUseCategory: (category: string) => void;
}) {
  const hasPractices = entry.practiceCount > 0;
  return (
    <div className="rounded-card border border-border bg-bg">
      <div className="flex items-center gap-3 px-3.5 py-2.5">
        <label className="flex min-w-0 flex-1 cursor-pointer items-center gap-2.5">
          <input
            type="checkbox"
            className="accent-accent"
            checked={entry.selected}
            onChange={onToggleSelected}
          />
          <span dir="auto" title={entry.name} className="truncate text-xs font-semibold text-text">
            {entry.name}
          </span>
        </label>
        {entry.error !== undefined ? (
          <span className="flex items-center gap-1 font-mono text-label text-danger">
            <AlertCircle size={12} />
            Parse error
          </span>
        ) : (
          <span className="font-mono text-label text-muted">
            {counted(entry.practiceCount, "practice")} · {counted(entry.contactCount, "contact")}
          </span>
        )}
        {entry.error === undefined && (
          <button
            type="button"
            aria-label={`Choose columns of ${entry.name}…`}
            className="font-mono text-label text-accent underline-offset-2 hover:underline"
            onClick={onChooseColumns}
          >
            Choose columns…
          </button>
        )}
        {hasPractices && (
          <button
            type="button"
            aria-label={
              expanded ? `Hide practices of ${entry.name}` : `Show practices of ${entry.name}`
            }
            aria-expanded={expanded}
            className="text-muted transition-colors hover:text-text"
            onClick={onToggleExpanded}
          >
            {expanded ? <ChevronUp size={14} /> : <ChevronDown size={14} />}
          </button>
        )}
      </div>
      {(storedCategory !== null || entry.category !== undefined) && (
        <div className="px-3.5 pb-2">
          {storedCategory !== null ? (
            <StoredCategoryOffer offer={storedCategory} onUse={onUseCategory} />
          ) : (
            <p className="text-caption text-muted">
              Imported as “<bdi>{entry.category}</bdi>”
            </p>
          )}
        </div>
      )}
      {expanded && hasPractices && <PracticeList practices={practices} />}
    </div>
  );
}
