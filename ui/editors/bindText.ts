import type { ChangeEvent, Dispatch, SetStateAction } from "react";

/** The keys of a record whose values are texts. */
type TextKey<T> = { [K in keyof T]-?: T[K] extends string ? K : never }[keyof T];

type TextControl = HTMLInputElement | HTMLTextAreaElement | HTMLSelectElement;

/** The value and change handler that tie a field to one text of a record held in state. */
export function bindText<T>(record: T, setRecord: Dispatch<SetStateAction<T>>) {
  return (key: TextKey<T>) => ({
    value: record[key] as string,
    onChange: (event: ChangeEvent<TextControl>) =>
      setRecord((current) => ({ ...current, [key]: event.target.value })),
  });
}
