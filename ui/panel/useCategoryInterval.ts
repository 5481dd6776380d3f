import { useEffect, useState } from "react";
import { getCategoryIntervals, onWrite } from "../api";

/** The default interval, in weeks, of one category (null for none, undefined while loading),
 *  read again after every write: the panel's control must show what is stored, even when it
 *  was changed from another practice's panel. */
export function useCategoryInterval(category: string) {
  const [weeks, setWeeks] = useState<number | null | undefined>(undefined);
  useEffect(() => {
    let current = true;
    const load = () =>
      getCategoryIntervals().then(
        (intervals) => {
          if (!current) return;
          const found = intervals.find((interval) => interval.category === category);
          setWeeks(found ? found.weeks : null);
        },
        (error: unknown) => console.error("Failed to load the category's interval:", error),
      );
    void load();
    // A write that touches only contacts cannot change a category's interval.
    const unsubscribe = onWrite((reach) => {
      if (reach === "any") void load();
    });
    return () => {
      current = false;
      unsubscribe();
    };
  }, [category]);
  return weeks;
}
