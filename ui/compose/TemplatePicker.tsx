import { useEffect, useRef, useState, type RefObject } from "react";
import { ChevronDown } from "lucide-react";
import type { Template } from "../api";
import TemplateKeyChips from "../components/TemplateKeyChips";

const SUBJECT_PREVIEW = 45;

/** The selected template as the selector shows it; each of the user's texts keeps its own
 *  writing direction. */
function SelectorLabel({ template }: { template: Template | undefined }) {
  if (!template) return <>— no template selected —</>;
  const subject =
    template.subject.length > SUBJECT_PREVIEW
      ? `${template.subject.slice(0, SUBJECT_PREVIEW)}…`
      : template.subject;
  return (
    <>
      [<bdi>{template.category}</bdi>] <bdi>{template.title}</bdi> — <bdi>{subject}</bdi>
    </>
  );
}

export interface TemplatePickerProps {
  templates: Template[];
  selectedId: Template["id"];
  /** The selector button, for a control elsewhere in the dialog that opens the list. */
  selectorRef?: RefObject<HTMLButtonElement | null>;
  /** Told the chosen template, or undefined for "clear template". */
  onChoose: (template: Template | undefined) => void;
}

/** The composer's template selector and the list it opens; choosing closes the list. */
export default function TemplatePicker({
  templates,
  selectedId,
  selectorRef,
  onChoose,
}: TemplatePickerProps) {
  const [listOpen, setListOpen] = useState(false);
  const ownSelector = useRef<HTMLButtonElement>(null);
  const selector = selectorRef ?? ownSelector;
  const selected = templates.find((t) => selectedId != null && t.id === selectedId);

  // Escape closes an open list and nothing else: the dialog sees the key as taken.
  useEffect(() => {
    if (!listOpen) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.preventDefault();
      setListOpen(false);
      selector.current?.focus();
    };
    document.addEventListener("keydown", onKey, true);
    return () => document.removeEventListener("keydown", onKey, true);
  }, [listOpen, selector]);

  function choose(template: Template | undefined) {
    setListOpen(false);
    onChoose(template);
  }

  return (
    <div className="relative">
      <button
        ref={selector}
        type="button"
        aria-haspopup="listbox"
        aria-expanded={listOpen}
        className="flex w-full items-center justify-between gap-2 rounded-field border border-border bg-bg px-3 py-2 text-left font-mono text-xs text-text transition-colors hover:border-accent"
        onClick={() => setListOpen((open) => !open)}
      >
        <span className="truncate">
          <SelectorLabel template={selected} />
        </span>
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
                <span
                  dir="auto"
                  title={template.subject}
                  className={`truncate ${isSelected ? "text-accent" : "text-muted"}`}
                >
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
