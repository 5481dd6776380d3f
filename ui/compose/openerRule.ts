// The host's opener takes a URL only when it begins with mailto:, tel:, http:// or https://,
// then a word character (a letter or digit of any script, or an underscore) and at least one
// more character that is not a line break. The composer applies the same rule before the
// button is pressed, so that a refused address is explained instead of failing silently.
const OPENER_PATTERN =
  /^((mailto:[\p{L}\p{N}_]+)|(tel:[\p{L}\p{N}_]+)|(https?:\/\/[\p{L}\p{N}_]+)).+/u;

export const openerAccepts = (url: string) => OPENER_PATTERN.test(url);

/** Why the mail program cannot be given a message to this address. */
export const REFUSED_ADDRESS =
  "This address cannot be handed to the mail program: it must begin with a letter, a digit or _. Edit the contact to correct it.";
