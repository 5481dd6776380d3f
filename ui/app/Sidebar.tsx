import { nounFor, numberText } from "../lib/counted";
import type { Stats } from "../api";

export interface SidebarProps {
  stats: Stats;
  percentage: number;
  /** A category row filters the contacts page by its category. */
  onPickCategory: (category: string) => void;
}

/** Practices per category, and the e-mail progress once any contact has an address. */
export default function Sidebar({ stats, percentage, onPickCategory }: SidebarProps) {
  return (
    <aside
      id="sidebar"
      className="flex w-52 shrink-0 flex-col overflow-y-auto border-r border-border bg-surface"
    >
      <div className="flex-1 p-4">
        <h2 className="mb-2 px-2 text-caption tracking-widest text-muted uppercase">Categories</h2>
        {stats.categories.length === 0 ? (
          <p className="px-2 text-xs text-muted italic">No practices yet</p>
        ) : (
          <ul>
            {stats.categories.map(({ category, count }, index) => (
              <li key={index}>
                <button
                  type="button"
                  className="flex w-full items-center justify-between gap-2 rounded-control px-2 py-1.5 text-left text-xs transition-colors hover:bg-surface2"
                  onClick={() => onPickCategory(category)}
                >
                  <span dir="auto" className="truncate" title={category}>
                    {category}
                  </span>
                  <span className="rounded-full bg-border px-1.5 font-mono text-caption">
                    <span className="sr-only">: </span>
                    {numberText(count)}
                    <span className="sr-only"> {nounFor(count, "practice")}</span>
                  </span>
                </button>
              </li>
            ))}
          </ul>
        )}
      </div>
      {stats.with_email > 0 && (
        <div
          className="sticky bottom-0 border-t border-border bg-surface p-4"
          data-testid="email-progress"
        >
          <div className="mb-2 flex justify-between text-label">
            <span className="text-muted">Email progress</span>
            <span className="font-mono text-accent">{percentage}%</span>
          </div>
          <div className="h-1.5 overflow-hidden rounded-full bg-surface2">
            <div
              className="h-full rounded-full bg-accent transition-[width] duration-500 ease-standard"
              style={{ width: `${percentage}%` }}
            />
          </div>
          <p className="mt-1.5 text-label text-muted">
            {numberText(stats.sent)} of {numberText(stats.with_email)} emailed
          </p>
        </div>
      )}
    </aside>
  );
}
