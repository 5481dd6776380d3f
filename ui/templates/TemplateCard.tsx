import type { MouseEvent, ReactNode } from "react";
import { ChevronDown, ChevronUp, Pencil, Trash2 } from "lucide-react";
import type { Template } from "../api";

export interface TemplateCardProps {
  template: Template;
  expanded: boolean;
  onToggle: () => void;
  onEdit: () => void;
  onDelete: () => void;
}

const chip = "shrink-0 rounded-full border px-2 py-0.5 font-mono text-caption";
const iconButton = "rounded-control p-1.5 text-muted transition-colors";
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
          <span className={`${chip} border-accent2/20 bg-accent2/10 text-accent2`}>
            {template.category}
          </span>
          <span className={`${chip} border-accent/20 bg-accent/10 text-accent`}>
            {template.title}
          </span>
          <span className="min-w-0 truncate text-xs text-muted">{template.subject}</span>
        </button>
        <button
          type="button"
          title="Edit"
          aria-label="Edit"
          className={`${iconButton} hover:bg-border hover:text-text`}
          onClick={only(onEdit)}
        >
          <Pencil size={13} />
        </button>
        <button
          type="button"
          title="Delete"
          aria-label="Delete"
          className={`${iconButton} hover:bg-danger/10 hover:text-danger`}
          onClick={only(onDelete)}
        >
          <Trash2 size={13} />
        </button>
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
