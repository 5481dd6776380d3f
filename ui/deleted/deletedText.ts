import type { DeletedRecord } from "../api";
import { counted } from "../lib/counted";

/** What a deleted entry was: a practice with the contacts that went with it, or a contact
 *  and its practice. */
export function deletedContents(record: DeletedRecord): string {
  if (record.kind === "practice") {
    return `Practice · ${counted(record.contacts, "contact")}`;
  }
  return record.practice_name === "" ? "Contact" : `Contact at ${record.practice_name}`;
}

/** When it was deleted, in the user's own time: "3 Jan 2027, 09:30". */
export function deletedWhen(record: DeletedRecord, locale?: string): string {
  const when = new Date(record.deleted_at);
  try {
    return when.toLocaleString(locale, { dateStyle: "medium", timeStyle: "short" });
  } catch {
    // A locale the script cannot use (WebKit under LANG=C says "c").
    return when.toISOString().slice(0, 16).replace("T", " ");
  }
}
