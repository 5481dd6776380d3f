import type { Contact } from "../api";

/** A space-only address still counts as an address here. */
export const hasEmail = (contact: Pick<Contact, "email">) => contact.email !== "";

/** Why `email` is not one usable e-mail address, in words for the user; null when it is one,
 *  and for an empty field, which means no address. */
export function addressProblem(email: string): string | null {
  if (email === "") return null;
  if (/[\s,;]/.test(email)) {
    return "Give one address only, without spaces, commas or semicolons.";
  }
  const at = email.indexOf("@");
  if (at === -1 || at !== email.lastIndexOf("@")) {
    return "An address has exactly one @, as in jane@example.com.";
  }
  if (at === 0) return "Something must come before the @, as in jane@example.com.";
  if (!/^[^.@]+(\.[^.@]+)+$/.test(email.slice(at + 1))) {
    return "After the @ comes a domain with a dot, as in example.com.";
  }
  return null;
}
