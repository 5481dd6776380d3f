import { useCallback, useMemo, useState } from "react";
import type { SortingState } from "@tanstack/react-table";
import type { ShowToast } from "../app/toast";
import ContactsHeader, { type ViewMode } from "./ContactsHeader";
import {
  categoryNames,
  filterContacts,
  filterPractices,
  headlineCounts,
  searchableContacts,
  searchablePractices,
  type CategoryFilter,
  type SentFilter,
} from "./contactLists";
import FilterBar from "./FilterBar";
import FlatView from "./FlatView";
import GroupedView from "./GroupedView";
import { PageActionsContext } from "./pageActions";
import PageDialog, { NO_DIALOG, type PageDialogState } from "./PageDialog";
import { useContactsActions } from "./useContactsActions";
import { useContactsData, type ContactsData } from "./useContactsData";

export interface ContactsPageProps {
  showToast: ShowToast;
}

export default function ContactsPage({ showToast }: ContactsPageProps) {
  const [view, setView] = useState<ViewMode>("grouped");
  const [search, setSearch] = useState("");
  const [category, setCategory] = useState<CategoryFilter>(null);
  const [sent, setSent] = useState<SentFilter>("All");
  const [sorting, setSorting] = useState<SortingState>([]);
  const [expanded, setExpanded] = useState<ReadonlySet<number>>(() => new Set());
  const [dialog, setDialog] = useState<PageDialogState>(NO_DIALOG);

  // Every load opens every practice again, also the ones the user had collapsed.
  const expandAll = useCallback(({ practices }: ContactsData) => {
    setExpanded(new Set(practices.map(({ practice }) => practice.id ?? 0)));
  }, []);
  const { data, reload } = useContactsData(expandAll);

  const toggleExpanded = useCallback((practiceId: number) => {
    setExpanded((open) => {
      const next = new Set(open);
      if (!next.delete(practiceId)) next.add(practiceId);
      return next;
    });
  }, []);

  const categories = useMemo(() => categoryNames(data.practices), [data.practices]);
  const counts = useMemo(() => headlineCounts(data.contacts), [data.contacts]);
  // Each view searches its own list; the other view's index is built only when shown.
  const grouped = view === "grouped";
  const practiceIndex = useMemo(
    () => (grouped ? searchablePractices(data.practices) : []),
    [grouped, data.practices],
  );
  const contactIndex = useMemo(
    () => (grouped ? [] : searchableContacts(data.contacts)),
    [grouped, data.contacts],
  );
  const listedPractices = useMemo(
    () => filterPractices(practiceIndex, category, search),
    [practiceIndex, category, search],
  );
  const listedContacts = useMemo(
    () => filterContacts(contactIndex, category, sent, search),
    [contactIndex, category, sent, search],
  );

  const { rowActions, dialogActions } = useContactsActions({
    showToast,
    reload,
    practices: data.practices,
    setDialog,
  });
  const closeDialog = useCallback(() => setDialog(NO_DIALOG), []);

  return (
    <PageActionsContext.Provider value={rowActions}>
      <div className="flex flex-col gap-4">
        <ContactsHeader
          counts={counts}
          view={view}
          onView={setView}
          onImport={() => setDialog({ kind: "import" })}
          onAddContact={() => rowActions.addContact()}
        />
        <FilterBar
          search={search}
          onSearch={setSearch}
          categories={categories}
          category={category}
          onCategory={setCategory}
          sent={view === "flat" ? { value: sent, onChange: setSent } : undefined}
        />
        {grouped ? (
          <GroupedView practices={listedPractices} expanded={expanded} onToggle={toggleExpanded} />
        ) : (
          <FlatView
            contacts={listedContacts}
            totalCount={data.contacts.length}
            sorting={sorting}
            onSortingChange={setSorting}
          />
        )}
      </div>
      <PageDialog
        dialog={dialog}
        templates={data.templates}
        onClose={closeDialog}
        {...dialogActions}
      />
    </PageActionsContext.Provider>
  );
}
