import type { Contact } from "../api";

const UNRESERVED = /[A-Za-z0-9\-_.!~*'()]/;
const utf8 = new TextEncoder();

function percentBytes(text: string) {
  return Array.from(
    utf8.encode(text),
    (byte) => "%" + byte.toString(16).toUpperCase().padStart(2, "0"),
  ).join("");
}

/** Writes every UTF-8 byte as %XX except ASCII letters, digits and - _ . ! ~ * ' ( ).
 *  Unlike encodeURIComponent it never throws: a lone surrogate becomes U+FFFD. */
export function percentEncode(text: string): string {
  let out = "";
  for (const char of text) out += UNRESERVED.test(char) ? char : percentBytes(char);
  return out;
}

// Characters that would end the address or change the URL's meaning; everything else an
// address may hold (letters of any script, digits, @, dots, plus signs, ...) stays readable.
const ADDRESS_BREAKERS = /[?&#%\s\p{Cc}]/gu;

/** The stored address with only the URL-breaking characters encoded, so an address from an
 *  imported sheet cannot add recipients or headers to the message. */
export function encodeAddress(email: string): string {
  return email.replace(ADDRESS_BREAKERS, percentBytes);
}

export function buildMailto(
  contact: Pick<Contact, "email">,
  subject: string,
  body: string,
): string {
  return `mailto:${encodeAddress(contact.email ?? "")}?subject=${percentEncode(subject)}&body=${percentEncode(body)}`;
}

/** Some mail programs cut a mailto: URL after about this many characters (Outlook keeps about
 *  the first 1,900): a longer letter goes another way, so that nothing is cut unseen. */
export const LONG_MAILTO = 1900;

/** The URL of a letter whose body goes by the clipboard: the address and subject only. */
export function subjectOnlyMailto(contact: Pick<Contact, "email">, subject: string): string {
  return `mailto:${encodeAddress(contact.email ?? "")}?subject=${percentEncode(subject)}`;
}
