import { useEffect, useState, type ChangeEvent } from "react";
import { getStats, type CategoryCount } from "../api";
import { TextField } from "../components/Field";
import { storedCategoryLike } from "./storedCategory";

export interface CategoryFieldProps {
  value: string;
  onChange: (event: ChangeEvent<HTMLInputElement>) => void;
  /** Takes the stored category that was offered. */
  onUse: (category: string) => void;
  placeholder?: string;
}

/** A practice's category, offering the stored one when the typed one differs from it only in
 *  letter case or surrounding spaces, so that one category does not become two. */
export default function CategoryField({ value, onChange, onUse, placeholder }: CategoryFieldProps) {
  const [stored, setStored] = useState<CategoryCount[]>([]);
  useEffect(() => {
    let open = true;
    // Without the stored categories nothing is offered; the field works as before.
    getStats().then(
      (stats) => open && setStored(stats.categories),
      () => undefined,
    );
    return () => {
      open = false;
    };
  }, []);
  const offer = storedCategoryLike(value, stored);

  return (
    <div className="min-w-0">
      <TextField label="Category" placeholder={placeholder} value={value} onChange={onChange} />
      {offer !== null && (
        <p className="mt-1 text-caption text-accent2" role="status">
          Stored as “<bdi>{offer}</bdi>”.{" "}
          <button type="button" className="underline hover:text-text" onClick={() => onUse(offer)}>
            Use “<bdi>{offer}</bdi>”
          </button>
        </p>
      )}
    </div>
  );
}
