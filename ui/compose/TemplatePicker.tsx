import { useState } from "react";
import { ChevronDown } from "lucide-react";
import type { Template } from "../api";
import TemplateKeyChips from "../components/TemplateKeyChips";

const SUBJECT_PREVIEW = 45;

function selectorLabel(template: Template | undefined) {
  if (!template) return "— no template selected —";
  const subject =
    template.subject.length > SUBJECT_PREVIEW
      ? `${template.subject.slice(0, SUBJECT_PREVIEW)}…`
      : template.subject;
  return `[${template.category}] ${template.title} — ${subject}`;
}

export interface TemplatePickerProps {
  templates: Template[];
  selectedId: Template["id"];
  /** Told the chosen template, or undefined for "clear template". */
  onChoose: (template: Template | undefined) => void;
}

/** The composer's template selector and the list it opens; choosing closes the list. */
export default function TemplatePicker({ templates, selectedId, onChoose }: TemplatePickerProps) {
  const [listOpen, setListOpen] = useState(false);
  const selected = templates.find((t) => selectedId != null && t.id === selectedId);

  function choose(template: Template | undefined) {
    setListOpen(false);
    onChoose(template);
  }

  return (
    <div className="relative">
      <button
        type="button"
        aria-haspopup="listbox"
        aria-expanded={listOpen}
        className="flex w-full items-center justify-between gap-2 rounded-field border border-border bg-bg px-3 py-2 text-left font-mono text-xs text-text transition-colors hover:border-accent"
        onClick={() => setListOpen((open) => !open)}
      >
        <span className="truncate">{selectorLabel(selected)}</span>
        <ChevronDown size={14} className="shrink-0 text-muted" />
      </button>
      {listOpen && (
        <div
          role="listbox"
          aria-label="Templates"
          className="absolute inset-x-0 top-full z-10 mt-1 flex max-h-64 flex-col overflow-y-auto rounded-card border border-border bg-surface2 py-1 shadow-dialog"
        >
          {templates.map((template) => {
            const isSelected = template.id === selectedId;
            return (
              <button
                key={template.id}
                type="button"
                role="option"
                aria-selected={isSelected}
                className="flex items-center gap-2 px-3 py-1.5 text-left font-mono text-xs hover:bg-border"
                onClick={() => choose(template)}
              >
                <TemplateKeyChips template={template} />
                <span className={`truncate ${isSelected ? "text-accent" : "text-muted"}`}>
                  {template.subject}
                </span>
              </button>
            );
          })}
          <button
            type="button"
            role="option"
            aria-selected={selectedId == null}
            className="mt-1 border-t border-border px-3 pt-2 pb-1.5 text-left font-mono text-xs text-muted hover:bg-border"
            onClick={() => choose(undefined)}
          >
            — clear template —
          </button>
        </div>
      )}
    </div>
  );
}
