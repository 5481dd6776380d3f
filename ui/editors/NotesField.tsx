import type { TextareaHTMLAttributes } from "react";
import { TextAreaField } from "../components/Field";

/** The editors' labelled notes field: two lines to start with. */
export default function NotesField(
  textarea: Pick<TextareaHTMLAttributes<HTMLTextAreaElement>, "value" | "onChange">,
) {
  return <TextAreaField label="Notes" rows={2} {...textarea} />;
}
