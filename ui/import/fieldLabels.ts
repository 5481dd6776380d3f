import type { MappedField } from "../api";

/** Each field a column can fill, as the mapping step offers them, in this order. */
export const FIELD_LABELS: [MappedField, string][] = [
  ["ignore", "Ignore"],
  ["practice_name", "Practice: name"],
  ["practice_type", "Practice: type"],
  ["veeva_id", "Practice: outside-CRM ID"],
  ["practice_phone", "Practice: phone"],
  ["street", "Practice: street"],
  ["city", "Practice: city"],
  ["state", "Practice: state"],
  ["zip", "Practice: ZIP"],
  ["category", "Practice: category"],
  ["practice_notes", "Practice: notes"],
  ["salutation", "Contact: salutation"],
  ["first_name", "Contact: first name"],
  ["last_name", "Contact: last name"],
  ["full_name", "Contact: full name"],
  ["title", "Contact: title"],
  ["email", "Contact: e-mail"],
  ["contact_phone", "Contact: phone"],
  ["contact_notes", "Contact: notes"],
  ["sent", "Contact: sent"],
];
