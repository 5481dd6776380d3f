import { useEffect, useState } from "react";
import { getStats, type CategoryCount } from "../api";

/** The stored categories with their practice counts, loaded once. Without them nothing is
 *  offered in their place, and whatever asks for them works as before. */
export function useStoredCategories(): CategoryCount[] {
  const [stored, setStored] = useState<CategoryCount[]>([]);
  useEffect(() => {
    let open = true;
    getStats().then(
      (stats) => open && setStored(stats.categories),
      () => undefined,
    );
    return () => {
      open = false;
    };
  }, []);
  return stored;
}
