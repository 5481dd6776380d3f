import type { MouseEvent, ReactNode } from "react";
import { ChevronDown, ChevronUp, Pencil, Trash2 } from "lucide-react";
import type { Template } from "../api";
import TemplateKeyChips from "../components/TemplateKeyChips";
import IconButton from "../components/IconButton";

export interface TemplateCardProps {
  template: Template;
  expanded: boolean;
  onToggle: () => void;
  onEdit: () => void;
  onDelete: () => void;
}

const shownText = "rounded-control border border-border bg-bg px-3 py-2 font-mono text-xs";

/** One part of an expanded card: its caption above its text. */
function Part({ caption, children }: { caption: string; children: ReactNode }) {
  return (
    <div>
      <h3 className="mb-1 text-caption tracking-widest text-muted uppercase">{caption}</h3>
      {children}
    </div>
  );
}

/** Runs a card action without the click also toggling the card. */
function only(action: () => void) {
  return (event: MouseEvent) => {
    event.stopPropagation();
    action();
  };
}

export default function TemplateCard({
  template,
  expanded,
  onToggle,
  onEdit,
  onDelete,
}: TemplateCardProps) {
  const which = `${template.category} ${template.title}`;
  return (
    <article className="overflow-hidden rounded-card border border-border bg-surface">
      {/* The whole row toggles; the inner button gives the keyboard a place to press it. */}
      <div
        className="flex cursor-pointer items-center gap-2 bg-surface2 px-4 py-3 transition-colors hover:bg-surface2/80"
        onClick={onToggle}
      >
        <button
          type="button"
          aria-expanded={expanded}
          className="flex min-w-0 flex-1 cursor-pointer items-center gap-2 text-left"
        >
          <TemplateKeyChips template={template} />
          <span dir="auto" title={template.subject} className="min-w-0 truncate text-xs text-muted">
            {template.subject}
          </span>
        </button>
        <IconButton
          title="Edit"
          label={`Edit template ${which}`}
          variant="ghostOnSurface2"
          onClick={only(onEdit)}
        >
          <Pencil size={13} />
        </IconButton>
        <IconButton
          title="Delete"
          label={`Delete template ${which}`}
          variant="danger"
          onClick={only(onDelete)}
        >
          <Trash2 size={13} />
        </IconButton>
        <span className="text-muted" aria-hidden="true">
          {expanded ? <ChevronUp size={14} /> : <ChevronDown size={14} />}
        </span>
      </div>
      {expanded && (
        <div className="animate-fade-in space-y-3 px-4 py-4">
          <Part caption="Subject">
            <div className={shownText}>{template.subject}</div>
          </Part>
          <Part caption="Body">
            <pre className={`${shownText} leading-relaxed break-words whitespace-pre-wrap`}>
              {template.body}
            </pre>
          </Part>
        </div>
      )}
    </article>
  );
}
