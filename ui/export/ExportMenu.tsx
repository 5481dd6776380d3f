import { useEffect, useId, useRef, useState } from "react";
import {
  ChevronDown,
  Contact as ContactCard,
  Download,
  FileClock,
  FileSpreadsheet,
  FileText,
  type LucideIcon,
} from "lucide-react";
import {
  exportCsv,
  exportSelectionWorkbook,
  exportTimelineCsv,
  exportVcard,
  exportWorkbook,
  type ExportOutcome,
} from "../api";
import Button from "../components/Button";
import { counted } from "../lib/counted";
import { runExport } from "../lib/fieldWrites";
import type { ShowToast } from "../lib/toast";
import { useSubmitOnce } from "../lib/useSubmitOnce";
import { downloadFile } from "../lib/downloadFile";
import { exportMessage } from "./exportMessage";

export interface ExportMenuProps {
  showToast: ShowToast;
  /** The identifiers of the contacts the flat list shows, in its order. */
  listedContactIds: () => number[];
  /** The identifiers of the practices the page shows, in its order; the selection's menu
   *  has no timeline export. */
  shownPracticeIds?: () => number[];
  /** Exports the selected contacts (`listedContactIds`) only, as CSV. */
  selection?: boolean;
}

type ExportKind = "xlsx" | "csv" | "vcf" | "timeline";

/** The Export button: a workbook of every practice and contact that the import reads back,
 *  a CSV or vCard file of the contacts shown as they are filtered and sorted, or the timelines of the practices
 *  shown. The desktop program asks where
 *  with its save dialog; a browser downloads the file. */
export default function ExportMenu({
  showToast,
  listedContactIds,
  shownPracticeIds,
  selection = false,
}: ExportMenuProps) {
  const [open, setOpen] = useState(false);
  const menuId = useId();
  const box = useRef<HTMLDivElement>(null);

  // A click anywhere else or Escape closes the menu.
  useEffect(() => {
    if (!open) return;
    const closeOutside = (event: PointerEvent) => {
      if (!box.current?.contains(event.target as Node)) setOpen(false);
    };
    const closeOnEscape = (event: KeyboardEvent) => {
      if (event.key === "Escape") {
        event.preventDefault();
        setOpen(false);
      }
    };
    document.addEventListener("pointerdown", closeOutside);
    document.addEventListener("keydown", closeOnEscape);
    return () => {
      document.removeEventListener("pointerdown", closeOutside);
      document.removeEventListener("keydown", closeOnEscape);
    };
  }, [open]);

  const run = useSubmitOnce(async (kind: ExportKind) => {
    setOpen(false);
    if (kind === "timeline") {
      const ids = shownPracticeIds?.() ?? [];
      await runExport(
        showToast,
        () => exportTimelineCsv(ids),
        (where) => `Exported the timelines of ${counted(ids.length, "practice")} to ${where}`,
      );
      return;
    }
    try {
      const outcome: ExportOutcome =
        kind === "csv"
          ? await exportCsv(listedContactIds())
          : kind === "vcf"
            ? await exportVcard(listedContactIds())
            : selection
              ? await exportSelectionWorkbook(listedContactIds())
              : await exportWorkbook();
      if ("download" in outcome) downloadFile(outcome.name, outcome.download);
      const message = exportMessage(outcome);
      if (message) showToast(message);
    } catch (error) {
      showToast(`Export failed: ${typeof error === "string" ? error : String(error)}`, "error");
    }
  });

  const items: { kind: ExportKind; icon: LucideIcon; label: string }[] = [
    {
      kind: "xlsx",
      icon: FileSpreadsheet,
      label: selection
        ? "The selected contacts as a workbook (.xlsx)"
        : "Workbook of all contacts (.xlsx)",
    },
    {
      kind: "csv",
      icon: FileText,
      label: selection ? "The selected contacts as CSV (.csv)" : "This list as CSV (.csv)",
    },
    {
      kind: "vcf",
      icon: ContactCard,
      label: selection ? "The selected contacts as vCard (.vcf)" : "This list as vCard (.vcf)",
    },
    ...(shownPracticeIds
      ? [
          {
            kind: "timeline" as const,
            icon: FileClock,
            label: "Timeline of the shown practices (CSV)",
          },
        ]
      : []),
  ];
  const item =
    "flex w-full items-center gap-2 px-3 py-2 text-left whitespace-nowrap hover:bg-surface2 focus-visible:bg-surface2";

  return (
    <div ref={box} className="relative">
      <Button
        variant="secondary"
        size="toolbar"
        icon={<Download size={12} />}
        aria-haspopup="menu"
        aria-expanded={open}
        aria-controls={open ? menuId : undefined}
        disabled={run.busy}
        onClick={() => setOpen((now) => !now)}
      >
        {run.busy ? "Exporting…" : selection ? "Export selection" : "Export"}
        <ChevronDown size={11} />
      </Button>
      {open && (
        <div
          id={menuId}
          role="menu"
          aria-label={selection ? "Export selection" : "Export"}
          className={`absolute right-0 z-40 ${selection ? "bottom-full mb-1" : "mt-1"} overflow-hidden rounded-control border border-border bg-surface font-mono text-xs shadow-lg`}
        >
          {items.map(({ kind, icon: Icon, label }, at) => (
            <button
              key={kind}
              type="button"
              role="menuitem"
              autoFocus={at === 0}
              className={item}
              onClick={() => void run.run(kind)}
            >
              <Icon size={13} className="text-accent" />
              {label}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
