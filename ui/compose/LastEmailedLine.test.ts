import { describe, expect, it } from "vitest";
import type { HistoryEntry } from "../api";
import { lastEmailedText } from "./LastEmailedLine";

const now = new Date(2025, 5, 15, 12);
const entry = (fields: Partial<HistoryEntry>): HistoryEntry => ({
  id: 1,
  contact_id: 1,
  at: new Date(2025, 2, 12, 10).toISOString(),
  kind: "emailed",
  template_category: "",
  template_title: "",
  subject: "",
  note: "",
  edited_at: "",
  deleted_at: "",
  by_import: false,
  ...fields,
});

describe("lastEmailedText", () => {
  it.each<[Partial<HistoryEntry>, string]>([
    [
      { template_category: "Pediatrician", template_title: "MD" },
      "Last e-mailed Mar 12 with [Pediatrician] MD",
    ],
    [{}, "Last e-mailed Mar 12"],
    [{ kind: "marked_sent" }, "Last e-mailed Mar 12 (marked sent)"],
  ])("%o reads %j", (fields, expected) => {
    expect(lastEmailedText(entry(fields), now)).toBe(expected);
  });
});
