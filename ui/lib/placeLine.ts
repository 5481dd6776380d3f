/** City and state joined by ", ", each left out when empty. */
export function placeLine(city: string | null | undefined, state: string | null | undefined) {
  return [city ?? "", state ?? ""].filter((part) => part !== "").join(", ");
}
