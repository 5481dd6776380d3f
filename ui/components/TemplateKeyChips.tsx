import type { Template } from "../api";
import Chip from "./Chip";

/** What a template is found by: its category in accent2, then its title in accent. */
export default function TemplateKeyChips({
  template,
}: {
  template: Pick<Template, "category" | "title">;
}) {
  return (
    <>
      <Chip tone="accent2" shape="pill">
        {template.category}
      </Chip>
      <Chip tone="accent" shape="pill">
        {template.title}
      </Chip>
    </>
  );
}
