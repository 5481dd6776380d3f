import type { Contact, Practice, SenderProfile } from "./types";
import empty from "./generated/emptyRecords.json";

export { contactFieldsOfPractice } from "./generated/records";

/** The entries of a practice to be created: every text empty, no identifier. */
export function emptyPractice(): Practice {
  return { ...empty.Practice };
}

/** The entries of a contact to be created: no practice yet, every text empty, not sent. */
export function emptyContact(): Contact {
  return { ...empty.Contact };
}

/** The user's details before any is given: every text empty. */
export function emptySenderProfile(): SenderProfile {
  return { ...empty.SenderProfile };
}
