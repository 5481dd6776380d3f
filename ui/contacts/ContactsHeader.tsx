import { numberText } from "../lib/counted";
import type { ReactNode } from "react";
import { Combine, List, Table, Upload } from "lucide-react";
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
  /** Opens "Find duplicates"; no button without it. */
  onFindDuplicates?: () => void;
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
  onFindDuplicates,
}: ContactsHeaderProps) {
  return (
    <div className="flex flex-wrap items-start justify-between gap-4">
      <div>
        <h1 className="font-display text-lg font-bold">Contacts</h1>
        <p className="text-xs text-muted">
          {numberText(counts.sent)} sent · {numberText(counts.withEmail)} with email ·{" "}
          {numberText(counts.total)} total
        </p>
      </div>
      {/* In a narrow window the buttons wrap under each other instead of running off screen. */}
      <div className="flex flex-wrap items-center justify-end gap-2 font-mono text-xs">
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
        {onFindDuplicates && (
          <Button
            variant="secondary"
            size="toolbar"
            icon={<Combine size={12} />}
            title="Find duplicates"
            onClick={onFindDuplicates}
          >
            {/* Narrow windows show the icon alone, so the toolbar keeps to one line. */}
            <span className="max-[1100px]:sr-only">Find duplicates</span>
          </Button>
        )}
        <AddContactButton onClick={onAddContact} />
      </div>
    </div>
  );
}
