import type { ChangeEvent } from "react";
import { TextField } from "../components/Field";
import { storedCategoryLike } from "../lib/storedCategory";
import StoredCategoryOffer from "../components/StoredCategoryOffer";
import { useStoredCategories } from "../lib/useStoredCategories";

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
  const offer = storedCategoryLike(value, useStoredCategories());

  return (
    <div className="min-w-0">
      <TextField label="Category" placeholder={placeholder} value={value} onChange={onChange} />
      {offer !== null && <StoredCategoryOffer offer={offer} onUse={onUse} />}
    </div>
  );
}
