import { useCallback, useEffect, useMemo, useRef, useState, type ComponentType } from "react";
import type { SortingState } from "@tanstack/react-table";
import type { ShowToast } from "../lib/toast";
import {
  deleteContacts,
  deletePractices,
  markContactsEmailed,
  setPracticesCategory,
  type ActivityKind,
  type ChangeDone,
  type Contact,
  type Practice,
  type PracticeWithContacts,
} from "../api";
import { counted, numberText } from "../lib/counted";
import MoveToCategoryDialog from "./MoveToCategoryDialog";
import SelectionBar from "./SelectionBar";
import { SelectAllBox } from "./views/SelectBox";
import { SelectionContext } from "./selectionContext";
import { NOTHING_SELECTED, deletePlan } from "./model/selection";
import { useSelection } from "./useSelection";
import type { ContactPanelProps } from "../lib/contactPanelProps";
import type { LogActivityProps } from "../lib/logActivityProps";
import type { MailQueueProps } from "../lib/mailQueueProps";
import type { PracticePanelProps } from "../lib/practicePanelProps";
import ContactsHeader, { type ViewMode } from "./ContactsHeader";
import {
  categoryNames,
  filterContacts,
  filterPractices,
  headlineCounts,
  contactSearchTexts,
  sentContactsOf,
  practiceSearchTexts,
  type CategoryFilter,
  type SentFilter,
} from "./model/contactLists";
import FilterBar from "./FilterBar";
import FlatView from "./views/FlatView";
import GroupedView from "./views/GroupedView";
import { PageActionsContext, type ContactsPageActions } from "./pageActions";
import { CallPlansContext, useCallPlans } from "./useCallPlans";
import PageDialog, { NO_DIALOG, type PageDialogKinds, type PageDialogState } from "./PageDialog";
import { useContactsActions } from "./useContactsActions";
import { useContactsData } from "./useContactsData";
import { useContactsShortcuts } from "./useContactsShortcuts";
import { useFollowUpDays } from "../lib/useFollowUpDays";
import { useSearchTexts } from "./model/useSearchTexts";
import Welcome from "./Welcome";
import { filtersHiding } from "./model/filtersHiding";
import type { RevealRequest } from "./views/useRevealContact";
import { SearchedTextContext } from "./views/SearchHighlight";
import { foldForSearch } from "../lib/searchFolding";

/** A category chosen outside the page (the frame's sidebar); each choice is a new object. */
export interface CategoryPick {
  category: string;
}

/** The Export button, from its own folder. */
export interface ExporterProps {
  showToast: ShowToast;
  /** The identifiers of the contacts the flat list shows, in its order. */
  listedContactIds: () => number[];
  /** The identifiers of the practices the page shows, in its order. */
  shownPracticeIds?: () => number[];
  /** Exports the selected contacts (`listedContactIds`) only. */
  selection?: boolean;
}

/** The panel's contact and practice as last loaded; none once the contact is gone. */
function panelContents(practices: readonly PracticeWithContacts[], contactId: number | null) {
  if (contactId === null) return null;
  for (const { practice, contacts } of practices) {
    const contact = contacts.find(({ id }) => id === contactId);
    if (contact) return { contact, practice };
  }
  return null;
}

export interface ContactsPageProps extends PageDialogKinds {
  showToast: ShowToast;
  Exporter: ComponentType<ExporterProps>;
  Panel: ComponentType<ContactPanelProps>;
  MailQueue: ComponentType<MailQueueProps>;
  PracticePanel: ComponentType<PracticePanelProps>;
  LogDialog: ComponentType<LogActivityProps>;
  /** Filters the page by this category, as its own category buttons do. */
  pickedCategory?: CategoryPick | null;
  /** Opens the Recently deleted dialog. */
  onOpenDeleted: () => void;
  /** Opens "Find duplicates". */
  onFindDuplicates?: () => void;
}

export default function ContactsPage({
  showToast,
  pickedCategory,
  onFindDuplicates,
  Composer,
  Importer,
  Exporter,
  Panel,
  MailQueue,
  PracticePanel,
  LogDialog,
  onOpenDeleted,
  ...dialogKinds
}: ContactsPageProps) {
  const [view, setView] = useState<ViewMode>("grouped");
  const [search, setSearch] = useState("");
  const [category, setCategory] = useState<CategoryFilter>(pickedCategory?.category ?? null);
  const searchBox = useRef<HTMLInputElement>(null);
  const [sent, setSent] = useState<SentFilter>("All");
  const [sorting, setSorting] = useState<SortingState>([]);
  // The practices the user closed: none at first, so the page can be drawn with every
  // practice open before anything has been worked out from the lists.
  const [collapsed, setCollapsed] = useState<ReadonlySet<number>>(() => new Set());
  const [dialog, setDialog] = useState<PageDialogState>(NO_DIALOG);
  const [panelContactId, setPanelContactId] = useState<number | null>(null);
  const [reveal, setReveal] = useState<RevealRequest | null>(null);
  const [panelPracticeId, setPanelPracticeId] = useState<number | null>(null);
  const [logging, setLogging] = useState<{ practiceId: number; kind: ActivityKind } | null>(null);
  const plans = useCallPlans();
  const [visitDue, setVisitDue] = useState(false);
  const followUpDays = useFollowUpDays();

  // Every load and every write opens every practice again, also the ones the user had
  // collapsed.
  const expandAll = useCallback(() => {
    setCollapsed((closed) => (closed.size === 0 ? closed : new Set()));
  }, []);
  const { data, loaded, reload, update } = useContactsData(expandAll, showToast);

  // A new pick from outside sets the filter, as a category button would.
  const [seenPick, setSeenPick] = useState(pickedCategory);
  if (pickedCategory !== seenPick) {
    setSeenPick(pickedCategory);
    if (pickedCategory) setCategory(pickedCategory.category);
  }

  const toggleExpanded = useCallback((practiceId: number) => {
    setCollapsed((closed) => {
      const next = new Set(closed);
      if (!next.delete(practiceId)) next.add(practiceId);
      return next;
    });
  }, []);

  const categories = useMemo(() => categoryNames(data.practices), [data.practices]);
  const counts = useMemo(() => headlineCounts(data.contacts), [data.contacts]);
  // Each view searches its own list; the other's texts are prepared only when it is shown.
  const grouped = view === "grouped";
  const practiceTexts = useSearchTexts(data.practices, practiceSearchTexts, grouped);
  const contactTexts = useSearchTexts(data.contacts, contactSearchTexts, !grouped);
  // "Visit due": the practices due for a visit today or overdue.
  const dueToday = useCallback(
    (practiceId: number | null | undefined) => (plans.get(practiceId ?? 0)?.due_in_days ?? 1) <= 0,
    [plans],
  );
  const searchedPractices = useMemo(() => {
    if (!grouped) return [];
    const listed = filterPractices(data.practices, category, search, practiceTexts);
    return visitDue ? listed.filter((entry) => dueToday(entry.practice.id)) : listed;
  }, [grouped, data.practices, category, search, practiceTexts, visitDue, dueToday]);
  // Under a sent filter a practice shows only the contacts it lets through.
  const sentContacts = useMemo(
    () => sentContactsOf(searchedPractices, sent, { days: followUpDays.days, now: new Date() }),
    [searchedPractices, sent, followUpDays.days],
  );
  const listedPractices = useMemo(
    () =>
      sentContacts === null
        ? searchedPractices
        : searchedPractices.filter((entry) => sentContacts.has(entry)),
    [searchedPractices, sentContacts],
  );
  const listedContacts = useMemo(() => {
    if (grouped) return [];
    const listed = filterContacts(data.contacts, category, sent, search, contactTexts, {
      days: followUpDays.days,
      now: new Date(),
    });
    return visitDue ? listed.filter((contact) => dueToday(contact.practice_id)) : listed;
  }, [
    grouped,
    data.contacts,
    category,
    sent,
    search,
    contactTexts,
    followUpDays.days,
    visitDue,
    dueToday,
  ]);

  // "Show it" on the notification of a contact added where the filters hide it: clears the
  // filters that do and brings it into view.
  const addedContactAction = useCallback(
    (contact: Contact, entry: PracticeWithContacts) => {
      const hiding = filtersHiding(contact, entry, {
        grouped,
        category,
        sent,
        search,
        followUp: { days: followUpDays.days, now: new Date() },
      });
      const dueHides = visitDue && !dueToday(contact.practice_id);
      if ((!hiding && !dueHides) || contact.id == null) return undefined;
      const request = { contactId: contact.id, practiceId: contact.practice_id };
      return {
        label: "Show it",
        run: () => {
          if (hiding?.category) setCategory(null);
          if (hiding?.sent) setSent("All");
          if (hiding?.search) setSearch("");
          if (dueHides) setVisitDue(false);
          setReveal(request);
        },
      };
    },
    [grouped, category, sent, search, followUpDays.days, visitDue, dueToday],
  );

  // One drawer at a time: a contact's panel takes the place of its practice's.
  const openContactPanel = useCallback((contactId: number) => {
    setPanelPracticeId(null);
    setPanelContactId(contactId);
  }, []);
  const {
    rowActions: contactActions,
    dialogActions,
    practicePhone,
    performChange,
  } = useContactsActions({
    showToast,
    reload,
    update,
    practices: data.practices,
    setDialog,
    openPanel: openContactPanel,
    openDeleted: onOpenDeleted,
    addedContactAction,
  });
  const rowActions: ContactsPageActions = useMemo(
    () => ({
      ...contactActions,
      openPracticePanel: (practice: Practice) => {
        setPanelContactId(null);
        setPanelPracticeId(practice.id ?? null);
      },
      logActivity: (practice: Practice, kind: ActivityKind) =>
        setLogging({ practiceId: practice.id ?? 0, kind }),
    }),
    [contactActions],
  );
  const closeDialog = useCallback(() => setDialog(NO_DIALOG), []);
  const searchedText = useMemo(() => foldForSearch(search), [search]);
  // The flat list as filtered and sorted; from the grouped view, the contacts its category and
  // search filters let through, in stored order.
  const flatOrder = useRef<(() => number[]) | null>(null);
  const listedContactIds = () =>
    flatOrder.current?.() ??
    filterContacts(
      data.contacts,
      category,
      "All",
      search,
      () => contactSearchTexts(data.contacts),
      { days: followUpDays.days, now: new Date() },
    ).map((contact) => contact.id ?? 0);
  // What a mail queue started here writes to: the flat list as filtered and sorted, or every
  // contact of the practice cards shown.
  const shownCount = grouped
    ? listedPractices.reduce((sum, { contacts }) => sum + contacts.length, 0)
    : listedContacts.length;
  const shownContacts = (): Contact[] => {
    if (grouped) return listedPractices.flatMap(({ contacts }) => contacts);
    const byId = new Map(data.contacts.map((contact) => [contact.id, contact]));
    const order = flatOrder.current?.() ?? listedContacts.map(({ id }) => id ?? 0);
    return order.flatMap((id) => byId.get(id) ?? []);
  };
  // The practice cards shown, or the practices of the flat list's contacts in its order.
  const shownPracticeIds = () =>
    grouped
      ? listedPractices.map(({ practice }) => practice.id ?? 0)
      : [...new Set(shownContacts().map((contact) => contact.practice_id))];
  // What can be selected in the grouped view: each practice's contacts the sent filter shows.
  const selectablePractices = useMemo(
    () =>
      sentContacts === null
        ? listedPractices
        : listedPractices.map((entry) => ({
            practice: entry.practice,
            contacts: sentContacts.get(entry) ?? [],
          })),
    [listedPractices, sentContacts],
  );
  const { selection, setSelection, hasSelection, rowSelection, selectedContactIds } = useSelection({
    grouped,
    listedPractices: selectablePractices,
    listedContacts,
    flatOrder,
  });
  const [moving, setMoving] = useState(false);
  const [mailRequest, setMailRequest] = useState<{ contacts: Contact[] } | null>(null);
  const emailSelection = () => {
    const byId = new Map(data.contacts.map((contact) => [contact.id, contact]));
    setMailRequest({ contacts: selectedContactIds().flatMap((id) => byId.get(id) ?? []) });
  };
  const markSelection = (emailed: boolean) => {
    const ids = selectedContactIds();
    return performChange(
      async () => [await markContactsEmailed(ids, emailed)],
      ([done]) => `Marked ${counted(done.contacts, "contact")} as ${emailed ? "sent ✓" : "unsent"}`,
      "Failed to update",
    );
  };
  const moveSelection = (category: string) => {
    const ids = [...selection.practices];
    return performChange(
      async () => [await setPracticesCategory(ids, category)],
      ([done]) =>
        category === ""
          ? `Took ${counted(done.practices, "practice")} out of their category`
          : `Moved ${counted(done.practices, "practice")} to ${category}`,
      "Failed to move",
    ).then(() => setMoving(false));
  };
  const deleteSelection = async () => {
    const plan = deletePlan(selection, data.practices);
    if (!window.confirm(plan.question)) return;
    await performChange(
      async () => {
        const done: ChangeDone[] = [];
        if (plan.practiceIds.length > 0) done.push(await deletePractices(plan.practiceIds));
        if (plan.contactIds.length > 0) done.push(await deleteContacts(plan.contactIds));
        return done;
      },
      () => plan.done,
      "Failed to delete",
      true,
    );
  };
  // Escape clears the selection, unless a dialog, the panel or a field takes it first.
  const covered = dialog.kind !== "none" || panelContactId !== null || moving;
  useEffect(() => {
    if (!hasSelection || covered) return;
    const clearOnEscape = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || event.defaultPrevented) return;
      if (event.target instanceof HTMLInputElement && event.target.type !== "checkbox") return;
      setSelection(NOTHING_SELECTED);
    };
    document.addEventListener("keydown", clearOnEscape);
    return () => document.removeEventListener("keydown", clearOnEscape);
  }, [hasSelection, covered, setSelection]);

  const openImport = () => setDialog({ kind: "import" });
  const addContact = () => rowActions.addContact();
  // The drawer keeps the keys too: a shortcut must not move focus out from under it.
  useContactsShortcuts({
    search: searchBox,
    addContact,
    dialogOpen:
      dialog.kind !== "none" ||
      panelContactId !== null ||
      panelPracticeId !== null ||
      logging !== null,
  });
  // An empty database, not filters that hide everything: the page says how to begin.
  const empty = loaded && data.practices.length === 0;
  const closePanel = useCallback(() => setPanelContactId(null), []);
  const panel = useMemo(
    () => panelContents(data.practices, panelContactId),
    [data.practices, panelContactId],
  );
  const practiceEntry = (id: number | null) =>
    id === null ? undefined : data.practices.find((entry) => entry.practice.id === id);
  const practicePanel = practiceEntry(panelPracticeId);
  const loggingAt = logging ? practiceEntry(logging.practiceId) : undefined;

  return (
    <PageActionsContext.Provider value={rowActions}>
      <CallPlansContext.Provider value={plans}>
        <SelectionContext.Provider value={rowSelection}>
          <div className="flex flex-col gap-4">
            <ContactsHeader
              counts={counts}
              view={view}
              onView={setView}
              onImport={openImport}
              onAddContact={addContact}
              onFindDuplicates={onFindDuplicates}
              exporter={
                <Exporter
                  showToast={showToast}
                  listedContactIds={listedContactIds}
                  shownPracticeIds={shownPracticeIds}
                />
              }
            />
            <FilterBar
              searchRef={searchBox}
              search={search}
              onSearch={setSearch}
              categories={categories}
              category={category}
              onCategory={setCategory}
              sent={{ value: sent, onChange: setSent }}
              visitDue={{ on: visitDue, onToggle: () => setVisitDue((on) => !on) }}
              followUpDays={
                sent === "Follow-up due"
                  ? {
                      text: followUpDays.text,
                      valid: followUpDays.valid,
                      onChange: followUpDays.onText,
                    }
                  : undefined
              }
            />
            {!empty && (
              <MailQueue
                shown={shownContacts}
                shownCount={shownCount}
                request={mailRequest}
                templates={data.templates}
                followUpDays={followUpDays.days}
                practicePhone={practicePhone}
                showToast={showToast}
                onChanged={() => void reload()}
                onOpenContact={openContactPanel}
              />
            )}
            {/* Until the lists have come no list is drawn: an empty one would say that nothing
                matches the filters. */}
            <SearchedTextContext.Provider value={searchedText}>
              {empty ? (
                <Welcome onImport={openImport} onAddContact={addContact} />
              ) : !loaded ? null : grouped ? (
                <>
                  {listedPractices.length > 0 && (
                    <div className="-mb-2 flex items-center gap-2 pl-4 text-label text-muted">
                      <SelectAllBox />
                      <span aria-hidden="true">
                        Select all {numberText(listedPractices.length)} shown
                      </span>
                    </div>
                  )}
                  <GroupedView
                    practices={listedPractices}
                    sentContacts={sentContacts}
                    collapsed={collapsed}
                    onToggle={toggleExpanded}
                    reveal={reveal}
                  />
                </>
              ) : (
                <FlatView
                  contacts={data.contacts}
                  listed={listedContacts}
                  sorting={sorting}
                  onSortingChange={setSorting}
                  shownOrderRef={flatOrder}
                  reveal={reveal}
                />
              )}
            </SearchedTextContext.Provider>
            {!empty && (
              <SelectionBar
                onMark={markSelection}
                onMove={() => setMoving(true)}
                onEmail={emailSelection}
                onDelete={deleteSelection}
                exporter={
                  <Exporter showToast={showToast} listedContactIds={selectedContactIds} selection />
                }
              />
            )}
          </div>
          {moving && (
            <MoveToCategoryDialog
              practiceCount={selection.practices.size}
              categories={categories}
              onMove={moveSelection}
              onClose={() => setMoving(false)}
            />
          )}
        </SelectionContext.Provider>
        {panel && (
          <Panel
            key={panel.contact.id}
            contact={panel.contact}
            practice={panel.practice}
            covered={dialog.kind !== "none"}
            showToast={showToast}
            onClose={closePanel}
            onCompose={rowActions.compose}
            onEdit={rowActions.editContact}
            onToggleSent={rowActions.toggleSent}
          />
        )}
        {practicePanel && (
          <PracticePanel
            key={practicePanel.practice.id}
            entry={practicePanel}
            plan={plans.get(practicePanel.practice.id ?? 0)}
            covered={dialog.kind !== "none" || logging !== null}
            showToast={showToast}
            onClose={() => setPanelPracticeId(null)}
            onOpenContact={rowActions.openPanel}
            onLog={(kind) => rowActions.logActivity(practicePanel.practice, kind)}
          />
        )}
        {logging && loggingAt && (
          <LogDialog
            practice={loggingAt.practice}
            contacts={loggingAt.contacts}
            kind={logging.kind}
            showToast={showToast}
            onClose={() => setLogging(null)}
          />
        )}
        <PageDialog
          dialog={dialog}
          templates={data.templates}
          onClose={closeDialog}
          Composer={Composer}
          Importer={Importer}
          {...dialogKinds}
          {...dialogActions}
        />
      </CallPlansContext.Provider>
    </PageActionsContext.Provider>
  );
}
