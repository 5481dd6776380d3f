import { useState, type ReactNode } from "react";
import type { ShowToast } from "../lib/toast";
import Layout, { type Page } from "./Layout";
import NotificationStack from "./NotificationStack";
import { useNotifications } from "./useNotifications";

/** What the frame hands the page it shows. */
export interface PageFrame {
  showToast: ShowToast;
  /** The category chosen in the sidebar, a new object at each choice; null after navigation. */
  pickedCategory: { category: string } | null;
}

/** How the frame draws each page: the pages come from their own folders, put together by the
 *  entry point, so that the frame imports none of them. */
export type Pages = Record<Page, (frame: PageFrame) => ReactNode>;

export default function App({ pages }: { pages: Pages }) {
  const [page, setPage] = useState<Page>("contacts");
  const [pickedCategory, setPickedCategory] = useState<PageFrame["pickedCategory"]>(null);
  const { notifications, showToast } = useNotifications();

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
  return (
    <>
      <Layout page={page} onNavigate={navigate} onPickCategory={pickCategory}>
        {pages[page]({ showToast, pickedCategory })}
      </Layout>
      <NotificationStack notifications={notifications} />
    </>
  );
}
