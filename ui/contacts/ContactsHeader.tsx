import { List, Plus, Table, Upload } from "lucide-react";
import type { HeadlineCounts } from "./contactLists";

export type ViewMode = "grouped" | "flat";

export interface ContactsHeaderProps {
  counts: HeadlineCounts;
  view: ViewMode;
  onView: (view: ViewMode) => void;
  onImport: () => void;
  onAddContact: () => void;
}

const VIEWS = [
  { mode: "grouped", label: "Grouped", Icon: List },
  { mode: "flat", label: "Flat", Icon: Table },
] as const;

export default function ContactsHeader({
  counts,
  view,
  onView,
  onImport,
  onAddContact,
}: ContactsHeaderProps) {
  return (
    <div className="flex flex-wrap items-start justify-between gap-4">
      <div>
        <h1 className="font-display text-lg font-bold">Contacts</h1>
        <p className="text-xs text-muted">
          {counts.sent} sent · {counts.withEmail} with email · {counts.total} total
        </p>
      </div>
      <div className="flex items-center gap-2 font-mono text-xs">
        <div
          role="group"
          aria-label="View"
          className="flex rounded-control border border-border p-0.5"
        >
          {VIEWS.map(({ mode, label, Icon }) => (
            <button
              key={mode}
              type="button"
              aria-pressed={view === mode}
              onClick={() => onView(mode)}
              className={`flex items-center gap-1.5 rounded-control px-2.5 py-1 transition-colors ${
                view === mode ? "bg-border text-accent" : "text-muted hover:text-text"
              }`}
            >
              <Icon size={12} />
              {label}
            </button>
          ))}
        </div>
        <button
          type="button"
          onClick={onImport}
          className="flex items-center gap-1.5 rounded-control border border-border bg-surface2 px-3 py-1.5 transition-colors hover:bg-border"
        >
          <Upload size={12} />
          Import
        </button>
        <button
          type="button"
          onClick={onAddContact}
          className="flex items-center gap-1.5 rounded-control bg-accent px-3 py-1.5 font-semibold text-bg transition-colors hover:bg-accent/90"
        >
          <Plus size={12} />
          Add Contact
        </button>
      </div>
    </div>
  );
}
