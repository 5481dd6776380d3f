import { useState, type ReactNode } from "react";
import type { ShowToast } from "../lib/toast";
import Layout, { type Page } from "./Layout";
import NotificationStack from "./NotificationStack";
import { useNotifications } from "./useNotifications";

/** How the frame draws each page: the pages come from their own folders, put together by the
 *  entry point, so that the frame imports none of them. */
export type Pages = Record<Page, (showToast: ShowToast) => ReactNode>;

export default function App({ pages }: { pages: Pages }) {
  const [page, setPage] = useState<Page>("contacts");
  const { notifications, showToast } = useNotifications();

  // Only the current page exists: leaving one discards its state, coming back rebuilds it.
  return (
    <>
      <Layout page={page} onNavigate={setPage}>
        {pages[page](showToast)}
      </Layout>
      <NotificationStack notifications={notifications} />
    </>
  );
}
