import { numberText } from "../lib/counted";
import { useCallback, useEffect, useRef, useState, type ReactNode } from "react";
import { CalendarCheck, DatabaseBackup, FileText, Trash2, Users } from "lucide-react";
import { getCoverage, getStats, getToday, onWrite, type Coverage, type Stats } from "../api";
import IconButton from "../components/IconButton";
import ToggleButton from "../components/ToggleButton";
import { localDate } from "../lib/fieldDates";
import { followUpCutOff } from "../lib/followUp";
import { storedFollowUpDays } from "../lib/useFollowUpDays";
import { MainScrollContext } from "../lib/mainScroll";
import { startLoaded } from "../lib/startLoad";
import Sidebar from "./Sidebar";
import StatPill from "./StatPill";
import { EMPTY_STATS, sentPercentage } from "./statsFigures";

export type Page = "contacts" | "templates" | "today";

export interface LayoutProps {
  page: Page;
  onNavigate: (page: Page) => void;
  /** A category row of the sidebar was chosen. */
  onPickCategory: (category: string) => void;
  /** The backups dialog, also in the desktop program's File menu. */
  onOpenBackups: () => void;
  /** The Recently deleted dialog, also in the desktop program's File menu. */
  onOpenDeleted: () => void;
  children: ReactNode;
}

export default function Layout({
  page,
  onNavigate,
  onPickCategory,
  onOpenBackups,
  onOpenDeleted,
  children,
}: LayoutProps) {
  const [stats, setStats] = useState<Stats>(EMPTY_STATS);
  const [due, setDue] = useState(0);
  const [coverage, setCoverage] = useState<Coverage | null>(null);
  const [main, setMain] = useState<HTMLElement | null>(null);
  const latestLoad = useRef(0);

  // Only the answer to the latest request is shown: after several writes in a row, an
  // earlier answer must not overwrite a later one.
  const loadStats = useCallback(() => {
    const load = ++latestLoad.current;
    startLoaded()
      .then(getStats)
      .then(
        (answer) => {
          if (load === latestLoad.current) setStats(answer);
        },
        (error: unknown) => console.error("Failed to load stats:", error),
      );
    // How many visits and next steps the Today page lists, beside its name, and how much of
    // the territory is covered.
    const today = localDate();
    const cutOff = followUpCutOff({ days: storedFollowUpDays(), now: new Date() });
    startLoaded()
      .then(() => Promise.all([getToday(today, cutOff), getCoverage(today)]))
      .then(
        ([list, covered]) => {
          if (load !== latestLoad.current) return;
          setDue(list.visits.length + list.next_steps.length + list.follow_ups.length);
          setCoverage(covered);
        },
        (error: unknown) => console.error("Failed to load stats:", error),
      );
  }, []);

  // The figures follow every page switch and every write, so they never contradict the page.
  useEffect(loadStats, [page, loadStats]);
  useEffect(() => onWrite(loadStats), [loadStats]);

  const percentage = sentPercentage(stats);

  return (
    <div className="flex h-screen flex-col overflow-hidden bg-bg font-sans text-text">
      <header className="flex h-13 shrink-0 items-center gap-4 border-b border-border bg-surface px-6">
        <div className="font-display text-sm font-extrabold tracking-tight">
          <span className="text-accent">Quorvel</span>
          <span className="text-muted">CRM</span>
        </div>
        <nav className="flex gap-1">
          <ToggleButton
            kind="navigation"
            on={page === "contacts"}
            onClick={() => onNavigate("contacts")}
          >
            <Users size={13} />
            Contacts
          </ToggleButton>
          <ToggleButton
            kind="navigation"
            on={page === "templates"}
            onClick={() => onNavigate("templates")}
          >
            <FileText size={13} />
            Templates
          </ToggleButton>
          <ToggleButton kind="navigation" on={page === "today"} onClick={() => onNavigate("today")}>
            <CalendarCheck size={13} />
            Today
            {due > 0 && (
              <span className="rounded-full bg-accent px-1.5 text-caption font-semibold text-bg">
                {due}
                <span className="sr-only"> due</span>
              </span>
            )}
          </ToggleButton>
        </nav>
        <div className="ml-auto flex gap-2">
          <StatPill label="Practices" value={numberText(stats.total_practices)} />
          <StatPill label="Contacts" value={numberText(stats.total_contacts)} />
          <StatPill label="Sent" value={`${numberText(stats.sent)} (${percentage}%)`} highlight />
          <IconButton title="Recently deleted" onClick={onOpenDeleted}>
            <Trash2 size={15} />
          </IconButton>
          <IconButton title="Backups" onClick={onOpenBackups}>
            <DatabaseBackup size={15} />
          </IconButton>
        </div>
      </header>
      <div className="flex min-h-0 flex-1">
        <Sidebar
          stats={stats}
          percentage={percentage}
          coverage={coverage}
          onPickCategory={onPickCategory}
        />
        <main ref={setMain} className="relative min-w-0 flex-1 overflow-y-auto p-6">
          <MainScrollContext.Provider value={main}>{children}</MainScrollContext.Provider>
        </main>
      </div>
    </div>
  );
}
