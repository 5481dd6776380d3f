import { useId, useMemo } from "react";
import {
  idOf,
  joinedNotes,
  keptFirst,
  mergedValues,
  shownValue,
  type MergeField,
} from "./mergeFields";

interface Mergeable {
  id?: number | null;
  notes: string;
}

export interface MergeReviewProps<R extends Mergeable> {
  records: readonly R[];
  fields: readonly MergeField<R>[];
  /** A record in one line, for the choice of the one kept. */
  describe: (record: R) => string;
  keep: number;
  /** The record each field takes its value from, by the field's key. */
  winners: Record<string, number>;
  onKeep: (id: number) => void;
  onWinner: (field: string, id: number) => void;
}

const EMPTY = "—";

/** The merge of one group: which record is kept, which value each field takes (the kept
 *  record's unless another is picked), and the record that results, notes joined. */
export default function MergeReview<R extends Mergeable>({
  records,
  fields,
  describe,
  keep,
  winners,
  onKeep,
  onWinner,
}: MergeReviewProps<R>) {
  const name = useId();
  const ordered = useMemo(() => keptFirst(records, keep), [records, keep]);
  const notes = joinedNotes(records, keep);
  const result = mergedValues(fields, records, winners);

  return (
    <div className="flex flex-col gap-4 text-xs">
      <fieldset className="flex flex-col gap-1.5">
        <legend className="mb-1.5 text-label font-semibold text-muted">Record to keep</legend>
        {records.map((record) => (
          <label key={idOf(record)} className="flex items-center gap-2">
            <input
              type="radio"
              name={`${name}-keep`}
              checked={keep === idOf(record)}
              onChange={() => onKeep(idOf(record))}
            />
            <span>{describe(record)}</span>
          </label>
        ))}
      </fieldset>

      <div className="overflow-x-auto">
        <table className="w-full border-collapse font-mono">
          <caption className="mb-1.5 text-left font-sans text-label font-semibold text-muted">
            Value of each field
          </caption>
          <thead>
            <tr className="border-b border-border text-left text-muted">
              <th scope="col" className="py-1 pr-3 font-normal">
                Field
              </th>
              {ordered.map((record, index) => (
                <th key={idOf(record)} scope="col" className="py-1 pr-3 font-normal">
                  {index === 0 ? "Kept record" : `Record ${index + 1}`}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {fields.map((field) => (
              <tr key={field.key} className="border-b border-border/50">
                <th scope="row" className="py-1 pr-3 text-left font-normal text-muted">
                  {field.label}
                </th>
                {ordered.map((record) => {
                  const value = shownValue(field, record);
                  return (
                    <td key={idOf(record)} className="py-1 pr-3">
                      <label className="flex items-center gap-1.5">
                        <input
                          type="radio"
                          name={`${name}-${field.key}`}
                          aria-label={`${field.label}: ${value || "empty"}`}
                          checked={winners[field.key] === idOf(record)}
                          onChange={() => onWinner(field.key, idOf(record))}
                        />
                        <span className={value ? "" : "text-muted"}>{value || EMPTY}</span>
                      </label>
                    </td>
                  );
                })}
              </tr>
            ))}
          </tbody>
        </table>
      </div>

      <section
        aria-label="Result of the merge"
        className="rounded-dialog border border-border bg-bg p-3"
      >
        <h3 className="mb-2 text-label font-semibold text-muted">Result of the merge</h3>
        <dl className="grid grid-cols-[max-content_1fr] gap-x-4 gap-y-1 font-mono">
          {fields.map((field) => {
            const value = result[field.key];
            return (
              <div key={field.key} className="contents">
                <dt className="text-muted">{field.label}</dt>
                <dd className={value ? "" : "text-muted"}>{value || EMPTY}</dd>
              </div>
            );
          })}
          <div className="contents">
            <dt className="text-muted">Notes</dt>
            <dd className={`whitespace-pre-wrap ${notes ? "" : "text-muted"}`}>{notes || EMPTY}</dd>
          </div>
        </dl>
      </section>
    </div>
  );
}
