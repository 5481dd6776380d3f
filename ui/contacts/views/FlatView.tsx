import {
  memo,
  useCallback,
  useEffect,
  useMemo,
  type Dispatch,
  type MouseEvent,
  type ReactNode,
  type RefObject,
  type SetStateAction,
} from "react";
import { ChevronDown, ChevronUp, ChevronsUpDown } from "lucide-react";
import { createColumnHelper, useTable, type SortingState } from "@tanstack/react-table";
import type { Contact } from "../../api";
import Chip from "../../components/Chip";
import {
  ContactActions,
  EmailCell,
  LastEmailedCell,
  NameCell,
  PracticeCell,
  StatusCell,
  TitleCell,
} from "./ContactCells";
import {
  flatTableFeatures,
  isSortableColumn,
  sortListed,
  sortValues,
  startsDescending,
} from "./flatColumns";
import { toggleSortKey } from "../model/flatSorting";
import { useMainVirtualizer } from "./useMainVirtualizer";
import { SelectAllBox, SelectBox } from "./SelectBox";
import { fullName } from "../../lib/fullName";
import { useRevealContact, type RevealRequest } from "./useRevealContact";
import { useRowNavigation } from "./useRowNavigation";
import { counted, numberText } from "../../lib/counted";

const helper = createColumnHelper<typeof flatTableFeatures, Contact>();

// What each column draws for a contact, in the order of the columns.
const CELLS = {
  // The box leads the name, so that the columns stay where they were.
  contact: (contact: Contact) => (
    <div className="flex min-w-0 items-center gap-2.5">
      <SelectBox kind="contact" id={contact.id ?? 0} name={fullName(contact) || "contact"} />
      <div className="min-w-0">
        <NameCell contact={contact} />
      </div>
    </div>
  ),
  title: (contact: Contact) => <TitleCell title={contact.title} />,
  practice: (contact: Contact) => <PracticeCell contact={contact} />,
  category: (contact: Contact) => <Chip tone="accent2">{contact.practice_category}</Chip>,
  email: (contact: Contact) => <EmailCell email={contact.email} />,
  status: (contact: Contact) => <StatusCell emailed={contact.emailed} />,
  lastEmailed: (contact: Contact) => <LastEmailedCell at={contact.last_emailed_at} />,
  // Keyed by the contact: an action under way belongs to its contact, not to the place in
  // the list where it started.
  actions: (contact: Contact) => <ContactActions key={contact.id} contact={contact} />,
} satisfies Record<string, (contact: Contact) => ReactNode>;
const COLUMN_IDS = Object.keys(CELLS) as (keyof typeof CELLS)[];

// Built once: the rows change with every load and filter, the columns never do. They give
// the headers and keep the sort keys; the body draws its rows from CELLS, in the order
// `sortListed` gives.
const columns = helper.columns([
  helper.display({ id: "contact", header: "Contact" }),
  helper.accessor(sortValues.title, { id: "title", header: "Title" }),
  helper.accessor(sortValues.practice, { id: "practice", header: "Practice" }),
  helper.accessor(sortValues.category, { id: "category", header: "Category" }),
  helper.accessor(sortValues.email, { id: "email", header: "Email" }),
  helper.accessor(sortValues.status, { id: "status", header: "Status" }),
  helper.accessor(sortValues.lastEmailed, {
    id: "lastEmailed",
    // "e-mailed" stays whole when the title takes two lines.
    header: () => (
      <>
        Last <span className="whitespace-nowrap">e-mailed</span>
      </>
    ),
  }),
  helper.display({ id: "actions", header: "Actions" }),
]);

// The key of the header row for the list's keyboard.
const HEADER_ROW = "header";
// The table draws the headers only: it holds no rows.
const NO_ROWS: Contact[] = [];
// Rows are keyed by place and never measured: the list's positions come from the row count
// alone, without a key per listed contact at every keystroke.
const byPlace = (index: number) => index;

// The table fits the main area down to the smallest window and 150% zoom, so the status and
// the actions are always in view without scrolling sideways. The texts give way; when the
// table is narrow the columns that matter least leave it rather than cut every column to a
// few letters: first the title, the category and the time of the last e-mail, then the
// practice. The contact's panel shows them all. The status and the actions keep their room.
const GRID_COLUMNS =
  "grid-cols-[minmax(0,1.2fr)_minmax(0,0.6fr)_minmax(0,1.3fr)_minmax(0,0.8fr)_minmax(0,1.4fr)_88px_120px_var(--row-actions)] " +
  "@max-[760px]:grid-cols-[minmax(0,1.2fr)_minmax(0,1fr)_minmax(0,1.2fr)_88px_var(--row-actions)] " +
  "@max-[600px]:grid-cols-[minmax(0,1fr)_minmax(0,1fr)_88px_var(--row-actions)]";
// The columns that leave a narrow table, and below which width, on the header and each cell.
const NARROW_HIDDEN: Partial<Record<string, string>> = {
  title: "@max-[760px]:hidden",
  category: "@max-[760px]:hidden",
  lastEmailed: "@max-[760px]:hidden",
  practice: "@max-[600px]:hidden",
};
const hiddenWhenNarrow = (columnId: string) => NARROW_HIDDEN[columnId] ?? "";
// Titles that are more than one word may take a second line rather than be cut.
const WRAPPING_TITLES = new Set(["lastEmailed"]);
// Every row has room for two lines (name and phone, practice and place), so rows need no
// measuring and the list can be laid out from the row count alone.
const ROW_HEIGHT = 53;
const rowHeight = () => ROW_HEIGHT;

function SortIndicator({ direction }: { direction: false | "asc" | "desc" }) {
  if (direction === "asc") return <ChevronUp size={11} className="text-accent" />;
  if (direction === "desc") return <ChevronDown size={11} className="text-accent" />;
  return <ChevronsUpDown size={11} className="text-muted" />;
}

export interface FlatViewProps {
  /** Every loaded contact. */
  contacts: Contact[];
  /** The contacts the filters keep, in the loaded order. */
  listed: Contact[];
  sorting: SortingState;
  onSortingChange: Dispatch<SetStateAction<SortingState>>;
  /** Given the listed contacts' identifiers in the order shown, for the CSV export. */
  shownOrderRef: RefObject<(() => number[]) | null>;
  /** A contact to bring into view, a new object each time. */
  reveal?: RevealRequest | null;
}

export default memo(function FlatView({
  contacts,
  listed,
  sorting,
  onSortingChange,
  shownOrderRef,
  reveal,
}: FlatViewProps) {
  const table = useTable({
    features: flatTableFeatures,
    columns,
    data: NO_ROWS,
    state: { sorting },
    onSortingChange,
  });
  // Unsorted, the listed contacts are shown as they are.
  const shown = useMemo(
    () => (sorting.length > 0 ? sortListed(listed, sorting) : listed),
    [sorting, listed],
  );
  useEffect(() => {
    shownOrderRef.current = () => shown.map((contact) => contact.id ?? 0);
    return () => {
      shownOrderRef.current = null;
    };
  }, [shown, shownOrderRef]);

  const { virtualizer, list, listRef, focusTracking } = useMainVirtualizer({
    count: shown.length,
    estimateSize: rowHeight,
    getItemKey: byPlace,
    // Every keystroke in the search box draws the rows afresh: few beyond the edges keep
    // that within a frame, and scrolling still finds the next rows drawn.
    overscan: 2,
  });

  const contactIndex = useCallback(
    ({ contactId }: RevealRequest) => shown.findIndex(({ id }) => id === contactId),
    [shown],
  );
  useRevealContact(reveal, contactIndex, virtualizer, list);
  const { tabStop, listKeys } = useRowNavigation();
  const items = virtualizer.getVirtualItems();
  const rowKey = (contact: Contact) => `c${contact.id ?? ""}`;
  // The header row is reached with the arrow keys from the rows, and takes the Tab stop only
  // when there are none.
  const tabStopKey = tabStop(
    shown.length === 0 ? [HEADER_ROW] : items.map((item) => rowKey(shown[item.index])),
  );

  const sortBy = (columnId: string, event: MouseEvent) => {
    if (!isSortableColumn(columnId)) return;
    const descendingFirst = startsDescending(columnId, listed);
    onSortingChange((keys) => toggleSortKey(keys, columnId, descendingFirst, event.shiftKey));
  };

  return (
    <div className="@container rounded-card border border-border bg-surface">
      <table
        role="grid"
        aria-label="Contacts"
        // The header row is the first.
        aria-rowcount={shown.length + 1}
        className="grid font-mono text-xs"
        {...listKeys}
      >
        <thead role="rowgroup" className="grid bg-surface2">
          {table.getHeaderGroups().map((group) => (
            <tr
              role="row"
              key={group.id}
              aria-rowindex={1}
              data-row-key={HEADER_ROW}
              tabIndex={tabStopKey === HEADER_ROW ? 0 : -1}
              className={`grid border-b border-border ${GRID_COLUMNS}`}
            >
              {group.headers.map((header) => {
                const direction = header.column.getIsSorted();
                const label = (
                  <span
                    className={`${WRAPPING_TITLES.has(header.id) ? "line-clamp-2" : "truncate"} text-caption font-medium tracking-widest uppercase`}
                  >
                    <table.FlexRender header={header} />
                  </span>
                );
                if (header.id === "actions") {
                  return (
                    <th role="columnheader" key={header.id} className="sr-only">
                      <table.FlexRender header={header} />
                    </th>
                  );
                }
                return (
                  <th
                    role="columnheader"
                    key={header.id}
                    className={`min-w-0 px-3 py-2 text-left text-muted ${hiddenWhenNarrow(header.id)}`}
                    aria-sort={
                      direction === "asc"
                        ? "ascending"
                        : direction === "desc"
                          ? "descending"
                          : undefined
                    }
                  >
                    {header.id === "contact" ? (
                      <span className="flex items-center gap-2.5">
                        <SelectAllBox />
                        {label}
                      </span>
                    ) : isSortableColumn(header.id) ? (
                      <button
                        type="button"
                        tabIndex={-1}
                        onClick={(event) => sortBy(header.id, event)}
                        className="flex max-w-full items-center gap-1 rounded-control text-left transition-colors hover:text-text"
                      >
                        {label}
                        <SortIndicator direction={direction} />
                      </button>
                    ) : (
                      label
                    )}
                  </th>
                );
              })}
            </tr>
          ))}
        </thead>
        <tbody
          role="rowgroup"
          ref={listRef}
          {...focusTracking}
          className="relative grid"
          style={{ height: shown.length === 0 ? undefined : virtualizer.getTotalSize() }}
        >
          {shown.length === 0 ? (
            <tr role="row" className="grid">
              <td
                role="gridcell"
                colSpan={8}
                className="p-8 text-center text-muted"
                style={{ gridColumn: "1 / -1" }}
              >
                No contacts match your filters
              </td>
            </tr>
          ) : (
            items.map((item) => {
              const contact = shown[item.index];
              const key = rowKey(contact);
              return (
                <tr
                  role="row"
                  // Keyed by place: a keystroke that changes who is listed refills the
                  // rows drawn instead of drawing each anew.
                  key={item.index}
                  data-index={item.index}
                  data-contact-id={contact.id ?? undefined}
                  data-row-key={key}
                  tabIndex={key === tabStopKey ? 0 : -1}
                  aria-rowindex={item.index + 2}
                  // Of fixed size, its insides laid out on their own: refilling the rows at
                  // a keystroke lays out only the rows.
                  className={`absolute inset-x-0 top-0 grid items-center border-border transition-colors [contain:size_layout_style] hover:bg-surface2/50 focus-visible:-outline-offset-2 ${GRID_COLUMNS} ${item.index < shown.length - 1 ? "border-b" : ""}`}
                  style={{
                    height: ROW_HEIGHT,
                    transform: `translateY(${item.start - virtualizer.options.scrollMargin}px)`,
                  }}
                >
                  {COLUMN_IDS.map((id) => (
                    <td
                      role="gridcell"
                      key={id}
                      className={
                        id === "actions" ? "pr-3 pl-1" : `min-w-0 px-3 ${hiddenWhenNarrow(id)}`
                      }
                    >
                      {CELLS[id](contact)}
                    </td>
                  ))}
                </tr>
              );
            })
          )}
        </tbody>
      </table>
      <div className="border-t border-border px-4 py-2 text-label text-muted">
        {numberText(shown.length)} of {counted(contacts.length, "contact")}
      </div>
    </div>
  );
});
