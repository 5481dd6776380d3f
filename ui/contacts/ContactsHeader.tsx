import type { ReactNode } from "react";
import { List, Table, Upload } from "lucide-react";
import Button from "../components/Button";
import AddContactButton from "./AddContactButton";
import ToggleButton from "../components/ToggleButton";
import type { HeadlineCounts } from "./model/contactLists";

export type ViewMode = "grouped" | "flat";

export interface ContactsHeaderProps {
  counts: HeadlineCounts;
  view: ViewMode;
  onView: (view: ViewMode) => void;
  onImport: () => void;
  onAddContact: () => void;
  /** The Export button, beside Import. */
  exporter: ReactNode;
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
  exporter,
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
            <ToggleButton key={mode} kind="view" on={view === mode} onClick={() => onView(mode)}>
              <Icon size={12} />
              {label}
            </ToggleButton>
          ))}
        </div>
        <Button variant="secondary" size="toolbar" icon={<Upload size={12} />} onClick={onImport}>
          Import
        </Button>
        {exporter}
        <AddContactButton onClick={onAddContact} />
      </div>
    </div>
  );
}
