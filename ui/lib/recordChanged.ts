/** Whether any field of `edited` differs from the same field of `original`: an editor's
 *  question before its changes are thrown away. */
export function recordChanged<T extends object>(original: T, edited: T): boolean {
  return (Object.keys(edited) as (keyof T)[]).some((key) => edited[key] !== original[key]);
}
