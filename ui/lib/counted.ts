import { userLocale } from "./userLocale";

/** The one number format of the interface: the user's locale's. */
export const userNumbers = () => new Intl.NumberFormat(userLocale());
const numbers = userNumbers();

/** A number in the style of the user's locale ("1,612"); every count shown goes through it. */
export const numberText = (value: number) => numbers.format(value);

/** The form of a noun that a count takes: "practice" for one, "practices" for any other. */
export const nounFor = (count: number, noun: string, plural = `${noun}s`) =>
  count === 1 ? noun : plural;

/** A count as the user reads it: "1 practice", "12 practices", "1,612 contacts". */
export const counted = (count: number, noun: string, plural?: string) =>
  `${numberText(count)} ${nounFor(count, noun, plural)}`;
