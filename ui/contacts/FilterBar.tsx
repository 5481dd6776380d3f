import type { RefObject } from "react";
import { Search, X } from "lucide-react";
import ToggleButton from "../components/ToggleButton";
import type { CategoryFilter, SentFilter } from "./model/contactLists";

export interface FilterBarProps {
  /** The search box, for the shortcuts that go to it. */
  searchRef: RefObject<HTMLInputElement | null>;
  search: string;
  onSearch: (text: string) => void;
  categories: string[];
  category: CategoryFilter;
  onCategory: (category: CategoryFilter) => void;
  sent: { value: SentFilter; onChange: (value: SentFilter) => void };
  /** The days after which a contact is due for a follow-up, as typed. */
  followUpDays?: { text: string; valid: boolean; onChange: (text: string) => void };
  /** Only the practices due for a visit today or overdue, in both views. */
  visitDue: { on: boolean; onToggle: () => void };
}

const SENT_CHOICES: SentFilter[] = ["All", "Sent", "Unsent", "Follow-up due"];

function Choice({
  chosen,
  onClick,
  label,
}: {
  chosen: boolean;
  onClick: () => void;
  label: string;
}) {
  return (
    <ToggleButton
      kind="choice"
      on={chosen}
      onClick={onClick}
      label={label === "" ? "No category" : undefined}
    >
      {label}
    </ToggleButton>
  );
}

function FollowUpDaysField({ text, valid, onChange }: NonNullable<FilterBarProps["followUpDays"]>) {
  return (
    <label className="flex items-center gap-1 text-label text-muted">
      <input
        type="text"
        inputMode="numeric"
        value={text}
        onChange={(event) => onChange(event.target.value)}
        aria-label="Follow-up due after days"
        aria-invalid={!valid}
        className={`w-12 rounded-control border bg-bg px-1.5 py-1 text-right font-mono text-xs text-text focus:border-accent ${valid ? "border-border" : "border-danger"}`}
      />
      {valid ? "days" : <span className="text-danger">days: a whole number, 0–3650</span>}
    </label>
  );
}

export default function FilterBar({
  searchRef,
  search,
  onSearch,
  categories,
  category,
  onCategory,
  sent,
  followUpDays,
  visitDue,
}: FilterBarProps) {
  return (
    <div className="flex flex-wrap items-center gap-2">
      <label className="relative max-w-96 min-w-[200px] flex-1">
        <Search
          size={13}
          className="pointer-events-none absolute top-1/2 left-2.5 -translate-y-1/2 text-muted"
        />
        <input
          ref={searchRef}
          type="text"
          value={search}
          onChange={(event) => onSearch(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === "Escape" && search !== "") {
              event.preventDefault();
              onSearch("");
            }
          }}
          placeholder="Search name, email, practice…"
          aria-label="Search"
          title="Search (/ or Ctrl+F; Escape clears)"
          aria-keyshortcuts="/ Control+F"
          className="w-full rounded-control border border-border bg-bg py-1.5 pr-8 pl-8 font-mono text-xs text-text transition-colors placeholder:text-muted"
        />
        {search !== "" && (
          <button
            type="button"
            aria-label="Clear search"
            title="Clear search (Escape)"
            onClick={() => {
              onSearch("");
              searchRef.current?.focus();
            }}
            className="absolute top-1/2 right-1.5 -translate-y-1/2 rounded-control p-0.5 text-muted transition-colors hover:text-text"
          >
            <X size={13} aria-hidden="true" />
          </button>
        )}
      </label>
      <div role="group" aria-label="Category" className="flex flex-wrap gap-1">
        <Choice chosen={category === null} onClick={() => onCategory(null)} label="All" />
        {categories.map((name) => (
          <Choice
            key={`category:${name}`}
            chosen={category === name}
            onClick={() => onCategory(name)}
            label={name}
          />
        ))}
      </div>
      <ToggleButton kind="choice" on={visitDue.on} onClick={visitDue.onToggle}>
        Visit due
      </ToggleButton>
      <div role="group" aria-label="Sent" className="ml-auto flex gap-1">
        {SENT_CHOICES.map((choice) => (
          <Choice
            key={choice}
            chosen={sent.value === choice}
            onClick={() => sent.onChange(choice)}
            label={choice}
          />
        ))}
        {followUpDays && <FollowUpDaysField {...followUpDays} />}
      </div>
    </div>
  );
}
