import { useState } from "react";
import ContactsPage from "../contacts/ContactsPage";
import TemplatesPage from "../templates/TemplatesPage";
import Layout, { type Page } from "./Layout";
import NotificationStack from "./NotificationStack";
import { useNotifications } from "./useNotifications";

export default function App() {
  const [page, setPage] = useState<Page>("contacts");
  const { notifications, showToast } = useNotifications();

  // Only the current page exists: leaving one discards its state, coming back rebuilds it.
  return (
    <>
      <Layout page={page} onNavigate={setPage}>
        {page === "contacts" ? (
          <ContactsPage showToast={showToast} />
        ) : (
          <TemplatesPage showToast={showToast} />
        )}
      </Layout>
      <NotificationStack notifications={notifications} />
    </>
  );
}
