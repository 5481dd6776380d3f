/** How a filled accent button looks while it takes no press: faded, refusing the pointer,
 *  and without the hover tint. */
export const ACCENT_DISABLED =
  "disabled:cursor-not-allowed disabled:opacity-40 disabled:hover:bg-accent";
