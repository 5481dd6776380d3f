import { useLayoutEffect, useRef } from "react";
import type { Notification } from "./useNotifications";
import type { ToastType } from "../lib/toast";

const LOOK: Record<ToastType, { mark: string; className: string }> = {
  success: { mark: "✓", className: "text-sent border-sent/30" },
  error: { mark: "✕", className: "text-danger border-danger/30" },
  info: { mark: "ℹ", className: "text-accent2 border-accent2/30" },
};

/** The stack's distance from the window's bottom edge and the gap kept above it, in pixels. */
const MARGIN = 20;
const GAP = 8;

/**
 * Bottom-right column of notifications, oldest at the top. It shares level 50 with the
 * composer and template editor but comes later in the document, so it lies above them.
 * The room it takes at the window's bottom is published as `--notification-space`: the main
 * scroll area reserves it below its last row and the selection bar stands on it, so that no
 * notification covers a control.
 */
export default function NotificationStack({ notifications }: { notifications: Notification[] }) {
  const stack = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const element = stack.current;
    if (!element) return;
    const root = document.documentElement.style;
    // The size comes from the observer, which reports it after layout: reading it at mount
    // would lay the whole page out an extra time before its first paint. Only a change is
    // published, as setting the property restyles the whole document.
    let published = "0px";
    const observer = new ResizeObserver(([entry]) => {
      const height = entry.borderBoxSize[0].blockSize;
      const space = height > 0 ? `${height + MARGIN + GAP}px` : "0px";
      if (space === published) return;
      published = space;
      root.setProperty("--notification-space", space);
    });
    observer.observe(element);
    return () => {
      observer.disconnect();
      root.removeProperty("--notification-space");
    };
  }, []);

  return (
    <div
      ref={stack}
      role="status"
      aria-live="polite"
      style={{ right: MARGIN, bottom: MARGIN }}
      className="pointer-events-none fixed z-50 flex flex-col gap-2"
    >
      {notifications.map(({ id, message, type, actions }) => (
        <div
          key={id}
          data-type={type}
          className={`flex animate-slide-up items-center gap-2 rounded-card border bg-surface px-4 py-2.5 font-mono text-sm shadow-dialog ${LOOK[type].className}`}
        >
          <span aria-hidden="true">{LOOK[type].mark}</span>
          <span>{message}</span>
          {actions.map((action) => (
            <button
              key={action.label}
              type="button"
              onClick={action.run}
              className="pointer-events-auto ml-1 rounded-control border border-current px-2 py-0.5 text-xs transition-colors hover:bg-surface2"
            >
              {action.label}
            </button>
          ))}
        </div>
      ))}
    </div>
  );
}
