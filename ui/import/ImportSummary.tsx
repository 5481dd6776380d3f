import type { ImportDuplicates, ImportPlan } from "../api";
import { counted, nounFor, numberText } from "../lib/counted";

/** What the import of the ticked sheets will do, as the back end worked it out. */
export default function ImportSummary({
  plan,
  likelyDuplicates,
}: {
  /** Null while it is worked out. */
  plan: ImportPlan | null;
  likelyDuplicates: ImportDuplicates | null;
}) {
  const storedPractices = plan ? plan.stored_with_new_contacts + plan.stored_with_nothing_new : 0;
  return (
    <div
      aria-busy={plan === null}
      className="rounded-card border border-accent/15 bg-accent/6 px-3.5 py-2.5 font-mono text-xs text-accent"
    >
      {plan === null ? (
        "Ready to import: counting…"
      ) : (
        <>
          <div>
            Ready to import: <b>{numberText(plan.new_practices)}</b> new{" "}
            {nounFor(plan.new_practices, "practice")} · <b>{numberText(plan.contacts)}</b>{" "}
            {nounFor(plan.contacts, "contact")}
          </div>
          {storedPractices > 0 && (
            <div className="mt-1 text-muted">
              Stored already: {counted(plan.stored_with_new_contacts, "practice")} with new contacts
              · {counted(plan.stored_with_nothing_new, "practice")} with nothing new ·{" "}
              {counted(plan.known_contacts, "contact")} already there, left out
            </div>
          )}
          {plan.marked_sent > 0 && (
            <div className="mt-1 text-muted">
              {counted(plan.marked_sent, "contact")} will be marked as sent
            </div>
          )}
        </>
      )}
      {likelyDuplicates !== null && likelyDuplicates.practices + likelyDuplicates.contacts > 0 && (
        <div className="mt-1 text-muted">
          Likely stored already under another spelling: {numberText(likelyDuplicates.practices)}{" "}
          {nounFor(likelyDuplicates.practices, "practice")} ·{" "}
          {numberText(likelyDuplicates.contacts)} {nounFor(likelyDuplicates.contacts, "contact")}{" "}
          (Find duplicates merges them once imported)
        </div>
      )}
    </div>
  );
}
