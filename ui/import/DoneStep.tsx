import { Check } from "lucide-react";
import type { ImportOutcome } from "../api";
import { counted } from "../lib/counted";

/** Whether the import stored anything at all. */
export const storedAnything = (outcome: ImportOutcome) =>
  outcome.practices + outcome.contacts + outcome.filled > 0;

/** The last step: what the import stored, or that there was nothing new to store. */
export default function DoneStep({ outcome }: { outcome: ImportOutcome }) {
  return (
    <div className="flex flex-col items-center gap-3 py-8 text-center">
      <div className="flex size-14 items-center justify-center rounded-full border border-accent/20 bg-accent/10 text-accent">
        <Check size={24} />
      </div>
      {storedAnything(outcome) ? (
        <div>
          <div className="text-[13px] font-semibold text-text">Import complete</div>
          <div className="mt-1 text-xs text-muted">
            {counted(outcome.contacts, "contact")} imported successfully.
          </div>
          {outcome.added_to > 0 && (
            <div className="mt-1 text-xs text-muted">
              {counted(outcome.added_to, "stored practice")} gained new contacts.
            </div>
          )}
          {outcome.filled > 0 && (
            <div className="mt-1 text-xs text-muted">
              {counted(outcome.filled, "stored record")} had empty fields filled.
            </div>
          )}
        </div>
      ) : (
        <div>
          <div className="text-[13px] font-semibold text-text">Nothing new to import</div>
          <div className="mt-1 text-xs text-muted">
            Everyone in the file is already in your database.
          </div>
        </div>
      )}
    </div>
  );
}
