import { numberText } from "../lib/counted";
import { useCallback, useEffect, useRef, useState, type ReactNode } from "react";
import {
  Building2,
  CalendarCheck,
  DatabaseBackup,
  FileText,
  MailCheck,
  PanelLeftClose,
  PanelLeftOpen,
  Trash2,
  Users,
} from "lucide-react";
import { onWrite } from "../api";
import IconButton from "../components/IconButton";
import ToggleButton from "../components/ToggleButton";
import { MainScrollContext } from "../lib/mainScroll";
import { useRememberedFlag } from "../lib/useRememberedFlag";
import Sidebar from "./Sidebar";
import StatPill from "./StatPill";
import { refreshFrameFigures, takeFiguresFromStart, type FrameFigures } from "./frameFigures";
import { EMPTY_STATS, sentPercentage } from "./statsFigures";

/** The figures shown with what a load brought; the same object when it changed nothing, so
 *  that the frame is not drawn again for it. */
function withFigures(shown: FrameFigures, answer: FrameFigures): FrameFigures {
  const next = { ...shown, ...answer };
  const changed = (Object.keys(next) as (keyof FrameFigures)[]).some(
    (key) => next[key] !== shown[key],
  );
  return changed ? next : shown;
}

export type Page = "contacts" | "templates" | "today";

// In a narrow header (900 or 1280 wide at 150% zoom) the three page names fold into their
// icons too, still read out and shown as tooltips; the figures fold earlier (StatPill).
const FOLDS_NARROW = "@max-[56rem]:sr-only";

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
  // The figures asked for at start are the first load's; they are drawn at once if they have
  // come by the first render.
  const [start] = useState(takeFiguresFromStart);
  const [figures, setFigures] = useState<FrameFigures>(() => start?.answer ?? {});
  const firstFigures = useRef(start);
  const [main, setMain] = useState<HTMLElement | null>(null);
  const [sidebarHidden, setSidebarHidden] = useRememberedFlag("quorvel.sidebarHidden");
  const latestLoad = useRef(0);

  // Only the answer to the latest request is shown: after several writes in a row, an
  // earlier answer must not overwrite a later one.
  const loadStats = useCallback(() => {
    const load = ++latestLoad.current;
    const show = (answer: FrameFigures) => {
      if (load === latestLoad.current) setFigures((shown) => withFigures(shown, answer));
    };
    const first = firstFigures.current;
    firstFigures.current = null;
    if (first) void first.promise.then(show);
    else refreshFrameFigures(show);
  }, []);

  // The figures follow every page switch and every write, so they never contradict the page.
  useEffect(loadStats, [page, loadStats]);
  useEffect(() => onWrite(loadStats), [loadStats]);

  const stats = figures.stats ?? EMPTY_STATS;
  const due = figures.due ?? 0;
  const coverage = figures.coverage ?? null;
  const percentage = sentPercentage(stats);

  return (
    <div className="flex h-screen flex-col overflow-hidden bg-bg font-sans text-text">
      <header className="@container flex h-13 shrink-0 items-center gap-4 border-b border-border bg-surface px-6">
        <IconButton
          title={sidebarHidden ? "Show sidebar" : "Hide sidebar"}
          expanded={!sidebarHidden}
          controls={sidebarHidden ? undefined : "sidebar"}
          onClick={() => setSidebarHidden(!sidebarHidden)}
        >
          {sidebarHidden ? <PanelLeftOpen size={15} /> : <PanelLeftClose size={15} />}
        </IconButton>
        <div className="shrink-0 font-display text-sm font-extrabold tracking-tight">
          <span className="text-accent">Quorvel</span>
          <span className="text-muted">CRM</span>
        </div>
        <nav className="flex shrink-0 gap-1">
          <ToggleButton
            kind="navigation"
            on={page === "contacts"}
            onClick={() => onNavigate("contacts")}
            title="Contacts"
          >
            <Users size={13} />
            <span className={FOLDS_NARROW}>Contacts</span>
          </ToggleButton>
          <ToggleButton
            kind="navigation"
            on={page === "templates"}
            onClick={() => onNavigate("templates")}
            title="Templates"
          >
            <FileText size={13} />
            <span className={FOLDS_NARROW}>Templates</span>
          </ToggleButton>
          <ToggleButton
            kind="navigation"
            on={page === "today"}
            onClick={() => onNavigate("today")}
            title="Today"
          >
            <CalendarCheck size={13} />
            <span className={FOLDS_NARROW}>Today</span>
            {due > 0 && (
              <span className="rounded-full bg-accent px-1.5 text-caption font-semibold text-bg">
                {due}
                <span className="sr-only"> due</span>
              </span>
            )}
          </ToggleButton>
        </nav>
        <div className="ml-auto flex min-w-0 items-center gap-2">
          <StatPill
            label="Practices"
            icon={<Building2 size={12} />}
            value={numberText(stats.total_practices)}
          />
          <StatPill
            label="Contacts"
            icon={<Users size={12} />}
            value={numberText(stats.total_contacts)}
          />
          <StatPill
            label="Sent"
            icon={<MailCheck size={12} />}
            value={`${numberText(stats.sent)} (${percentage}%)`}
            highlight
          />
          <IconButton title="Recently deleted" onClick={onOpenDeleted}>
            <Trash2 size={15} />
          </IconButton>
          <IconButton title="Backups" onClick={onOpenBackups}>
            <DatabaseBackup size={15} />
          </IconButton>
        </div>
      </header>
      <div className="flex min-h-0 flex-1">
        {!sidebarHidden && (
          <Sidebar
            stats={stats}
            percentage={percentage}
            coverage={coverage}
            onPickCategory={onPickCategory}
          />
        )}
        <main ref={setMain} className="relative min-w-0 flex-1 overflow-y-auto p-6">
          <MainScrollContext.Provider value={main}>{children}</MainScrollContext.Provider>
          {/* While a notification shows, the last row can be scrolled out from under it. */}
          <div aria-hidden="true" className="h-(--notification-space,0px)" />
        </main>
      </div>
    </div>
  );
}
