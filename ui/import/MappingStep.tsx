import { useEffect, useEffectEvent, useState } from "react";
import type { MappedField, SheetColumns } from "../api";
import { FIELD_LABELS } from "./fieldLabels";

/** The mapping the user is choosing for a sheet. */
export interface ChosenMapping {
  fields: MappedField[];
  allIn: string;
  category: string;
}

/** Whether the mapping can be used: its contacts have a practice to go to. */
export const mappingComplete = (mapping: ChosenMapping) =>
  mapping.fields.includes("practice_name") || mapping.allIn.trim() !== "";

const SOURCE_TEXT = {
  guessed: "Each column's field is guessed from its header and values; change any of them.",
  remembered: "These are the columns you chose for a file with the same headers.",
  chosen: "These are the columns you chose for this sheet.",
} as const;

/** The mapping step: for one sheet, each column's field beside its header and first values,
 *  the practice every contact goes to when no column names one, and the category. */
export default function MappingStep({
  sheetName,
  columnsOf,
  mapping,
  onChange,
}: {
  sheetName: string;
  columnsOf: () => Promise<SheetColumns>;
  /** Null until the sheet's columns are known. */
  mapping: ChosenMapping | null;
  onChange: (mapping: ChosenMapping) => void;
}) {
  const [columns, setColumns] = useState<SheetColumns | null>(null);
  const [failure, setFailure] = useState("");
  const load = useEffectEvent(() =>
    columnsOf().then(
      (shown) => {
        setColumns(shown);
        onChange({ fields: shown.fields, allIn: shown.all_in, category: shown.category });
      },
      (error: unknown) => setFailure(String(error)),
    ),
  );
  useEffect(() => {
    void load();
  }, []);

  if (failure) {
    return (
      <p role="alert" className="font-mono text-xs text-danger">
        {failure}
      </p>
    );
  }
  if (columns === null || mapping === null) {
    return (
      <p aria-busy="true" className="text-xs text-muted">
        Reading the columns…
      </p>
    );
  }
  const setField = (at: number, field: MappedField) =>
    onChange({
      ...mapping,
      fields: mapping.fields.map((old, index) => (index === at ? field : old)),
    });
  const noPracticeColumn = !mapping.fields.includes("practice_name");
  return (
    <div className="flex flex-col gap-2.5">
      <p className="text-xs text-muted">One row per person. {SOURCE_TEXT[columns.source]}</p>
      <table className="w-full table-fixed border-collapse rounded-card border border-border bg-bg text-label">
        <caption className="pb-1 text-left text-xs font-semibold text-text">
          Columns of {sheetName}
        </caption>
        <thead className="text-muted">
          <tr>
            <th scope="col" className="w-[28%] px-2 py-1 text-left font-normal">
              Column
            </th>
            <th scope="col" className="w-[34%] px-2 py-1 text-left font-normal">
              Field
            </th>
            <th scope="col" className="px-2 py-1 text-left font-normal">
              First rows
            </th>
          </tr>
        </thead>
        <tbody className="text-text">
          {columns.headers.map((header, at) => {
            const values = columns.rows.map((row) => row[at] ?? "").filter((value) => value);
            const label = header || `Column ${at + 1}`;
            return (
              <tr key={at} className="border-t border-divider">
                <th
                  scope="row"
                  dir="auto"
                  title={label}
                  className="truncate px-2 py-1 text-left font-normal"
                >
                  {label}
                </th>
                <td className="px-2 py-1">
                  <select
                    aria-label={`Field of ${label}`}
                    className="w-full rounded-field border border-border bg-surface px-1.5 py-1 text-label text-text"
                    value={mapping.fields[at]}
                    onChange={(event) => setField(at, event.target.value as MappedField)}
                  >
                    {FIELD_LABELS.map(([field, text]) => (
                      <option key={field} value={field}>
                        {text}
                      </option>
                    ))}
                  </select>
                </td>
                <td dir="auto" title={values.join(" · ")} className="truncate px-2 py-1 text-muted">
                  {values.join(" · ")}
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
      {noPracticeColumn && (
        <label className="flex flex-col gap-1 text-xs text-text">
          Put them all in…
          <input
            className="rounded-field border border-border bg-surface px-2 py-1.5 text-xs text-text"
            placeholder="the practice every contact goes to"
            value={mapping.allIn}
            onChange={(event) => onChange({ ...mapping, allIn: event.target.value })}
          />
          <span className="text-muted">No column names the practice.</span>
        </label>
      )}
      <label className="flex flex-col gap-1 text-xs text-text">
        Category
        <input
          className="rounded-field border border-border bg-surface px-2 py-1.5 text-xs text-text"
          placeholder={
            mapping.fields.includes("category")
              ? "from the Category column"
              : `the sheet's name (${sheetName})`
          }
          value={mapping.category}
          onChange={(event) => onChange({ ...mapping, category: event.target.value })}
        />
      </label>
    </div>
  );
}
