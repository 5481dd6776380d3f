import { useEffect, useState, type ReactNode } from "react";
import { FileText, Users } from "lucide-react";
import { getStats, type Stats } from "../api";
import ToggleButton from "../components/ToggleButton";
import { MainScrollContext } from "../lib/mainScroll";
import Sidebar from "./Sidebar";
import StatPill from "./StatPill";
import { EMPTY_STATS, sentPercentage } from "./statsFigures";

export type Page = "contacts" | "templates";

export interface LayoutProps {
  page: Page;
  onNavigate: (page: Page) => void;
  children: ReactNode;
}

export default function Layout({ page, onNavigate, children }: LayoutProps) {
  const [stats, setStats] = useState<Stats>(EMPTY_STATS);
  const [main, setMain] = useState<HTMLElement | null>(null);

  // Figures follow page switches only, not the actions inside a page.
  useEffect(() => {
    getStats().then(setStats, (error: unknown) => console.error("Failed to load stats:", error));
  }, [page]);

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
        </nav>
        <div className="ml-auto flex gap-2">
          <StatPill label="Practices" value={stats.total_practices} />
          <StatPill label="Contacts" value={stats.total_contacts} />
          <StatPill label="Sent" value={`${stats.sent} (${percentage}%)`} highlight />
        </div>
      </header>
      <div className="flex min-h-0 flex-1">
        <Sidebar stats={stats} percentage={percentage} />
        <main ref={setMain} className="relative min-w-0 flex-1 overflow-y-auto p-6">
          <MainScrollContext.Provider value={main}>{children}</MainScrollContext.Provider>
        </main>
      </div>
    </div>
  );
}
