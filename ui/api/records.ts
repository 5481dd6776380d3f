import type { Practice } from "./types";

/** The entries of a practice to be created: every text empty, no identifier. */
export function emptyPractice(): Practice {
  return {
    name: "",
    type_: "",
    veeva_id: "",
    phone: "",
    street: "",
    city: "",
    state: "",
    zip: "",
    category: "",
    notes: "",
  };
}
