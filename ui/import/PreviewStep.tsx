import type { ImportDuplicates, PracticeWithContacts } from "../api";
import { selectedTotals } from "./selection";
import type { SheetEntry } from "./sheetReader";
import SheetBox from "./SheetBox";
import { nounFor, numberText } from "../lib/counted";

/** The second step: the sheets found, each to tick, and what the ticked ones hold. */
export default function PreviewStep({
  entries,
  practicesOf,
  expandedSheet,
  likelyDuplicates,
  onToggleSelected,
  onToggleExpanded,
}: {
  entries: SheetEntry[];
  /** The practices of the sheet at a position, for its list. */
  practicesOf: (index: number) => Promise<PracticeWithContacts[]>;
  expandedSheet: string | null;
  /** Of the records the import would add, those likely stored already; null until known. */
  likelyDuplicates: ImportDuplicates | null;
  onToggleSelected: (index: number) => void;
  onToggleExpanded: (name: string) => void;
}) {
  const totals = selectedTotals(entries);
  return (
    <div className="flex flex-col gap-2.5">
      <p className="text-xs text-muted">
        Select which sheets to import. Practices already in your database will be skipped.
      </p>
      {entries.map((entry, index) => (
        <SheetBox
          key={index}
          entry={entry}
          expanded={expandedSheet === entry.name}
          practices={() => practicesOf(index)}
          onToggleSelected={() => onToggleSelected(index)}
          onToggleExpanded={() => onToggleExpanded(entry.name)}
        />
      ))}
      {entries.some((entry) => entry.selected) && (
        <div className="rounded-card border border-accent/15 bg-accent/6 px-3.5 py-2.5 font-mono text-xs text-accent">
          Ready to import: <b>{numberText(totals.practices)}</b>{" "}
          {nounFor(totals.practices, "practice")} · <b>{numberText(totals.contacts)}</b>{" "}
          {nounFor(totals.contacts, "contact")}
          {likelyDuplicates !== null &&
            likelyDuplicates.practices + likelyDuplicates.contacts > 0 && (
              <div className="mt-1 text-muted">
                Likely stored already under another spelling:{" "}
                {numberText(likelyDuplicates.practices)}{" "}
                {nounFor(likelyDuplicates.practices, "practice")} ·{" "}
                {numberText(likelyDuplicates.contacts)}{" "}
                {nounFor(likelyDuplicates.contacts, "contact")} (Find duplicates merges them once
                imported)
              </div>
            )}
        </div>
      )}
    </div>
  );
}
