/** The salutations offered by the contact editor; the empty one is shown as "—". */
export const salutationOptions = ["", "Dr.", "Mr.", "Mrs.", "Ms.", "NP", "PA"] as const;
