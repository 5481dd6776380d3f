import { useEffect, useState, type ComponentType, type ReactNode } from "react";
import { onMenuCommand } from "../api";
import type { RestoreOutcome, SenderProfile } from "../api";
import type { ShowToast } from "../lib/toast";
import Layout, { type Page } from "./Layout";
import NotificationStack from "./NotificationStack";
import { useDataSafety } from "./useDataSafety";
import { useDuplicatesDialog } from "./useDuplicatesDialog";
import { useNotifications } from "./useNotifications";

/** What the frame hands the page it shows. */
export interface PageFrame {
  showToast: ShowToast;
  /** The category chosen in the sidebar, a new object at each choice; null after navigation. */
  pickedCategory: { category: string } | null;
  /** Opens the Recently deleted dialog, as a delete's notification offers. */
  openDeleted: () => void;
  /** Opens "Find duplicates", as the File menu does. */
  onFindDuplicates: () => void;
}

/** How the frame draws each page: the pages come from their own folders, put together by the
 *  entry point, so that the frame imports none of them. */
export type Pages = Record<Page, (frame: PageFrame) => ReactNode>;

/** The backups dialog, from its own folder like the pages. */
export interface BackupsDialogProps {
  showToast: ShowToast;
  onClose: () => void;
  onRestored: (outcome: RestoreOutcome) => void;
}

/** The "Your details" dialog, from the composer's folder. */
export interface DetailsDialogProps {
  showToast: ShowToast;
  onDone: (saved: SenderProfile | null) => void;
}

/** The Recently deleted dialog, from its own folder. */
export interface DeletedDialogProps {
  showToast: ShowToast;
  onClose: () => void;
  onRestored: () => void;
}

/** The "Find duplicates" dialog, from its own folder. */
export interface DuplicatesDialogProps {
  showToast: ShowToast;
  onClose: () => void;
  /** Told after each merge and undo, for the page to load again. */
  onChanged: () => void;
}

export interface AppProps {
  pages: Pages;
  Backups: ComponentType<BackupsDialogProps>;
  RecentlyDeleted: ComponentType<DeletedDialogProps>;
  Duplicates: ComponentType<DuplicatesDialogProps>;
  Details: ComponentType<DetailsDialogProps>;
}

// Ctrl+Z in a text field takes back typing, as everywhere; elsewhere it is the Undo of the
// newest notification that offers one.
function editsText(target: EventTarget | null) {
  return (
    target instanceof HTMLElement &&
    (target.isContentEditable || target.matches("input:not([type=checkbox]), textarea, select"))
  );
}

export default function App({ pages, Backups, RecentlyDeleted, Duplicates, Details }: AppProps) {
  const [page, setPage] = useState<Page>("contacts");
  const [pickedCategory, setPickedCategory] = useState<PageFrame["pickedCategory"]>(null);
  const { notifications, showToast, undoLatest } = useNotifications();
  const safety = useDataSafety(showToast);
  const duplicates = useDuplicatesDialog();
  // The desktop's File → Your Details…; a browser reaches them from the Templates page.
  const [detailsOpen, setDetailsOpen] = useState(false);
  useEffect(
    () => onMenuCommand((command) => command === "your-details" && setDetailsOpen(true)),
    [],
  );

  useEffect(() => {
    const undoOnKey = (event: KeyboardEvent) => {
      if (!(event.ctrlKey || event.metaKey) || event.shiftKey || event.key.toLowerCase() !== "z") {
        return;
      }
      if (editsText(event.target)) return;
      if (undoLatest()) event.preventDefault();
    };
    document.addEventListener("keydown", undoOnKey);
    // The desktop program's Edit → Undo: in a text field WebKit took back the typing.
    const stopListening = onMenuCommand((command) => {
      if (command === "undo" && !editsText(document.activeElement)) undoLatest();
    });
    return () => {
      document.removeEventListener("keydown", undoOnKey);
      stopListening();
    };
  }, [undoLatest]);

  const navigate = (next: Page) => {
    setPickedCategory(null);
    setPage(next);
  };
  // A sidebar category shows the contacts of that category, from whichever page.
  const pickCategory = (category: string) => {
    setPickedCategory({ category });
    setPage("contacts");
  };

  // Only the current page exists: leaving one discards its state, coming back rebuilds it.
  // After a restore the whole frame is drawn afresh, so everything shown comes from the
  // restored data.
  return (
    <>
      <Layout
        key={`${safety.generation}.${duplicates.generation}`}
        page={page}
        onNavigate={navigate}
        onPickCategory={pickCategory}
        onOpenBackups={safety.openBackups}
        onOpenDeleted={safety.openDeleted}
      >
        {pages[page]({
          showToast,
          pickedCategory,
          openDeleted: safety.openDeleted,
          onFindDuplicates: duplicates.show,
        })}
      </Layout>
      {safety.backupsOpen && (
        <Backups showToast={showToast} onClose={safety.closeBackups} onRestored={safety.restored} />
      )}
      {safety.deletedOpen && (
        <RecentlyDeleted
          showToast={showToast}
          onClose={safety.closeDeleted}
          onRestored={safety.restoredDeleted}
        />
      )}
      {duplicates.open && (
        <Duplicates
          showToast={showToast}
          onClose={duplicates.close}
          onChanged={duplicates.changed}
        />
      )}
      {detailsOpen && <Details showToast={showToast} onDone={() => setDetailsOpen(false)} />}
      <NotificationStack notifications={notifications} />
    </>
  );
}
