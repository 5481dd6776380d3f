import type { Contact, DuplicateReason, Practice } from "../api";
import { fullName } from "./fullName";

const REASONS: Record<DuplicateReason, string> = {
  same_outside_id: "same Veeva ID",
  same_phone: "same phone",
  same_city: "same city",
  same_email: "same e-mail address",
  same_name_same_practice: "same name in the same practice",
  same_name_duplicate_practices: "same name in duplicate practices",
};

/** Why a group's records were taken for one, as a sentence: practices always share a name. */
export function groupReasons(kind: "practices" | "contacts", why: readonly DuplicateReason[]) {
  const parts = why.map((reason) => REASONS[reason]);
  const said = kind === "practices" ? ["same name", ...parts] : parts;
  const text = said.join(", ");
  return text.charAt(0).toUpperCase() + text.slice(1);
}

/** How the editors warn of a practice that would duplicate `stored`. */
export function practiceWarning(stored: Practice) {
  const place = stored.city === "" ? "" : ` in ${stored.city}`;
  return `A practice named ${stored.name}${place} is already stored — open it?`;
}

/** How the editors warn of a contact that would duplicate `stored`. */
export function contactWarning(stored: Contact) {
  const practice = stored.practice_name ? ` at ${stored.practice_name}` : "";
  const name = fullName(stored) || stored.email;
  return `A contact named ${name}${practice} is already stored — open it?`;
}
