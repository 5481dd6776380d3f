import type { CategoryCount, ImportDuplicates, ImportPlan, PreviewedPractice } from "../api";
import { storedCategoryLike } from "../lib/storedCategory";
import type { SheetEntry } from "./sheetReader";
import FirstContacts from "./FirstContacts";
import ImportSummary from "./ImportSummary";
import SheetBox from "./SheetBox";
import { counted } from "../lib/counted";

/** The second step: the sheets found, each to tick, and what importing the ticked ones does. */
export default function PreviewStep({
  entries,
  practicesOf,
  expandedSheet,
  plan,
  likelyDuplicates,
  fillEmpty,
  onToggleSelected,
  onToggleExpanded,
  onFillEmptyChange,
  onChooseColumns,
  storedCategories,
  onUseCategory,
}: {
  entries: SheetEntry[];
  /** The practices of the sheet at a position, for its list. */
  practicesOf: (index: number) => Promise<PreviewedPractice[]>;
  expandedSheet: string | null;
  /** What the import of the ticked sheets would store; null until known. */
  plan: ImportPlan | null;
  /** Of the records the import would add, those likely stored already; null until known. */
  likelyDuplicates: ImportDuplicates | null;
  fillEmpty: boolean;
  onToggleSelected: (index: number) => void;
  onToggleExpanded: (name: string) => void;
  onFillEmptyChange: (fill: boolean) => void;
  onChooseColumns: (index: number) => void;
  storedCategories: readonly CategoryCount[];
  /** Imports the sheet at a position under this stored category. */
  onUseCategory: (index: number, category: string) => void;
}) {
  const anySelected = entries.some((entry) => entry.selected);
  return (
    <div className="flex flex-col gap-2.5">
      <p className="text-xs text-muted">
        Select which sheets to import. Practices already in your database get only the contacts they
        do not have yet.
      </p>
      {entries.map((entry, index) => (
        <SheetBox
          key={index}
          entry={entry}
          expanded={expandedSheet === entry.name}
          practices={() => practicesOf(index)}
          onToggleSelected={() => onToggleSelected(index)}
          onToggleExpanded={() => onToggleExpanded(entry.name)}
          onChooseColumns={() => onChooseColumns(index)}
          storedCategory={
            entry.category === undefined ? storedCategoryLike(entry.name, storedCategories) : null
          }
          onUseCategory={(category) => onUseCategory(index, category)}
        />
      ))}
      {anySelected && <ImportSummary plan={plan} likelyDuplicates={likelyDuplicates} />}
      {anySelected && plan !== null && plan.fillable > 0 && (
        <label className="flex cursor-pointer items-center gap-2.5 text-xs text-text">
          <input
            type="checkbox"
            className="accent-accent"
            checked={fillEmpty}
            onChange={(event) => onFillEmptyChange(event.target.checked)}
          />
          <span>
            Fill empty fields
            <span className="ml-1.5 text-muted">
              ({counted(plan.fillable, "stored record")} with empty fields this file fills; nothing
              stored is overwritten)
            </span>
          </span>
        </label>
      )}
      {anySelected && plan !== null && <FirstContacts contacts={plan.first_contacts} />}
    </div>
  );
}
