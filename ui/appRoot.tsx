import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { answerCloseQuestion } from "./api";
import App, { type Pages } from "./app/App";
import BackupsModal from "./backup/BackupsModal";
import RecentlyDeletedModal from "./deleted/RecentlyDeletedModal";
import ComposeModal from "./compose/ComposeModal";
import MailQueue from "./compose/queue/MailQueue";
import DuplicatesModal from "./duplicates/DuplicatesModal";
import SenderProfileModal from "./compose/SenderProfileModal";
import ContactsPage from "./contacts/ContactsPage";
import ContactModal from "./editors/ContactModal";
import PracticeModal from "./editors/PracticeModal";
import ContactPanel from "./panel/ContactPanel";
import ExportMenu from "./export/ExportMenu";
import ImportModal from "./import/ImportModal";
import TemplatesPage from "./templates/TemplatesPage";
import { DISCARD_QUESTION } from "./components/Modal";
import { mayClose } from "./lib/unsavedChanges";

// The one place that knows every feature: each feature folder imports only shared code, and
// the contacts page gets its editors, panel, composer and import dialogs from here, the frame
// its backups and duplicates dialogs. Loaded by main.tsx.
const pages: Pages = {
  contacts: ({ showToast, pickedCategory, openDeleted, onFindDuplicates }) => (
    <ContactsPage
      showToast={showToast}
      pickedCategory={pickedCategory}
      onOpenDeleted={openDeleted}
      onFindDuplicates={onFindDuplicates}
      ContactEditor={ContactModal}
      PracticeEditor={PracticeModal}
      Panel={ContactPanel}
      Composer={ComposeModal}
      MailQueue={MailQueue}
      Importer={ImportModal}
      Exporter={ExportMenu}
    />
  ),
  templates: ({ showToast }) => (
    <TemplatesPage showToast={showToast} DetailsEditor={SenderProfileModal} />
  ),
};

answerCloseQuestion(() => mayClose(DISCARD_QUESTION));

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <App
      pages={pages}
      Backups={BackupsModal}
      RecentlyDeleted={RecentlyDeletedModal}
      Duplicates={DuplicatesModal}
      Details={SenderProfileModal}
    />
  </StrictMode>,
);
