import { useCallback, useMemo, useState, type RefObject } from "react";
import type { Contact, PracticeWithContacts } from "../api";
import {
  NOTHING_SELECTED,
  keepShown,
  selectAll,
  toggle,
  type Selection,
  type SelectionKind,
  type ShownRecords,
} from "./model/selection";
import type { RowSelection } from "./selectionContext";

interface Options {
  grouped: boolean;
  listedPractices: PracticeWithContacts[];
  listedContacts: Contact[];
  /** The flat list's contacts in the order shown, once it is drawn. */
  flatOrder: RefObject<(() => number[]) | null>;
}

const idOf = (record: { id?: number | null }) => record.id ?? 0;

/** What is shown, worked out only when a box is pressed or the selection must be checked:
 *  never at a keystroke in the search box while nothing is selected. */
function shownOf(
  { grouped, listedPractices, listedContacts, flatOrder }: Options,
  inOrder: boolean,
): ShownRecords {
  if (!grouped) {
    return {
      practices: [],
      contacts: (inOrder ? flatOrder.current?.() : undefined) ?? listedContacts.map(idOf),
      contactsOf: () => [],
    };
  }
  const byPractice = new Map(
    listedPractices.map(({ practice, contacts }) => [idOf(practice), contacts.map(idOf)]),
  );
  return {
    practices: listedPractices.map(({ practice }) => idOf(practice)),
    contacts: [...byPractice.values()].flat(),
    contactsOf: (id) => byPractice.get(id) ?? [],
  };
}

/** The page's selection: only what the filters and search show can be selected, ranges run
 *  in the order shown, and a filter, a search or a load keeps what is still shown. */
export function useSelection(options: Options) {
  const { grouped, listedPractices, listedContacts, flatOrder } = options;
  const [selection, setSelection] = useState<Selection>(NOTHING_SELECTED);
  const hasSelection = selection.contacts.size > 0 || selection.practices.size > 0;

  const [seen, setSeen] = useState({ listedPractices, listedContacts, grouped });
  if (
    seen.listedPractices !== listedPractices ||
    seen.listedContacts !== listedContacts ||
    seen.grouped !== grouped
  ) {
    setSeen({ listedPractices, listedContacts, grouped });
    if (hasSelection) {
      const kept = keepShown(selection, shownOf(options, false));
      if (kept !== selection) setSelection(kept);
    }
  }

  const shownRecords = useCallback(
    () => shownOf({ grouped, listedPractices, listedContacts, flatOrder }, true),
    [grouped, listedPractices, listedContacts, flatOrder],
  );
  const shownCount = grouped ? listedPractices.length : listedContacts.length;
  const rowSelection = useMemo<RowSelection>(
    () => ({
      selection,
      toggle: (kind: SelectionKind, id: number, extend: boolean) =>
        setSelection((now) => toggle(now, shownRecords(), kind, id, extend)),
      shownCount,
      allShownSelected:
        shownCount > 0 &&
        (grouped ? selection.practices.size : selection.contacts.size) === shownCount,
      selectAllShown: () => setSelection(selectAll(shownRecords(), grouped)),
      clear: () => setSelection(NOTHING_SELECTED),
    }),
    [selection, shownRecords, shownCount, grouped],
  );
  /** The selected contacts in the order shown. */
  const selectedContactIds = () =>
    shownRecords().contacts.filter((id) => selection.contacts.has(id));

  return { selection, setSelection, hasSelection, rowSelection, selectedContactIds };
}
