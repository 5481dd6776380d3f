import type { CategoryCount } from "../api";

const folded = (category: string) => category.trim().toLowerCase();

/**
 * The stored category that `typed` differs from only in letter case or surrounding spaces, so
 * that saving it would start a second category ("pediatrician " beside "Pediatrician"); null
 * when there is none, or when `typed` is already the most used way of writing it. Among several
 * ways of writing one category, the one most practices use is offered.
 */
export function storedCategoryLike(typed: string, stored: readonly CategoryCount[]): string | null {
  if (folded(typed) === "") return null;
  const alike = stored
    .filter(({ category }) => folded(category) === folded(typed))
    .sort((a, b) => b.count - a.count);
  const most = alike[0];
  return most && most.category !== typed ? most.category : null;
}
