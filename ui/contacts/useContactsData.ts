import { useCallback, useEffect, useRef, useState } from "react";
import type { ShowToast } from "../lib/toast";
import type { ContactsData } from "./model/contactsStore";
import { fetchLists, takeListsFromStart, type ContactsLists } from "./model/listsAtStart";
import { groupContacts } from "./model/practiceGroups";

const NOTHING_LOADED: ContactsData = { practices: [], contacts: [], templates: [] };

/** The page's lists at once, or the first failure. The contacts are read once: the grouped
 *  view is built from the flat list and the practices. */
function contactsData([practices, contacts, templates]: ContactsLists): ContactsData {
  return { practices: groupContacts(practices, contacts), contacts, templates };
}

async function fetchAll(lists: Promise<ContactsLists> = fetchLists()): Promise<ContactsData> {
  return contactsData(await lists);
}

/** What the user reads when the lists cannot be loaded; the page keeps what it showed. */
export const LOAD_FAILED_MESSAGE = "Failed to load contacts";

/**
 * The page's store: its three lists, loaded together on first show and by `reload`, and
 * changed record by record by `update`. A load replaces all three or, when any request
 * fails, none, and the user is told; `onLoaded` hears of each successful load or update
 * that comes after the page was first drawn (lists that had arrived before are the page's
 * first state).
 */
export function useContactsData(onLoaded: () => void, showToast: ShowToast) {
  // The back end's own words go to the console for whoever looks into it.
  const reportFailure = useCallback(
    (error: unknown) => {
      console.error("load failed", error);
      showToast(LOAD_FAILED_MESSAGE, "error");
    },
    [showToast],
  );

  const [start] = useState(takeListsFromStart);
  // Lists that arrived while the program's script loaded are drawn in the page's first
  // render: drawing it empty first would lay the whole page out twice.
  const [data, setData] = useState<ContactsData>(() =>
    start?.answer ? contactsData(start.answer) : NOTHING_LOADED,
  );
  // Whether any load has answered: until then empty lists say nothing about the database.
  const [loaded, setLoaded] = useState(start?.answer !== undefined);

  const apply = useCallback(
    (answer: ContactsData) => {
      setData(answer);
      setLoaded(true);
      onLoaded();
    },
    [onLoaded],
  );

  // Counts the updates made, so that a load asked for before one of them, whose answer
  // may not hold it, is asked for again instead of putting the older lists back.
  const updates = useRef(0);

  const reload = useCallback(async (): Promise<void> => {
    for (;;) {
      const seen = updates.current;
      let answer: ContactsData;
      try {
        answer = await fetchAll();
      } catch (error) {
        reportFailure(error);
        return;
      }
      if (updates.current === seen) {
        apply(answer);
        return;
      }
    }
  }, [apply, reportFailure]);

  /** Changes the store as `change` says, on the lists as they are by then. */
  const update = useCallback(
    (change: (data: ContactsData) => ContactsData) => {
      updates.current += 1;
      setData((data) => change(data));
      setLoaded(true);
      onLoaded();
    },
    [onLoaded],
  );

  // The first load was asked for when the program started, or is asked for while the page
  // is first drawn, not after: the lists are what the page waits for longest.
  const [firstLoad] = useState(() =>
    start?.answer
      ? null
      : fetchAll(start?.promise).then(
          (answer) => ({ answer }),
          (error: unknown) => ({ error }),
        ),
  );

  useEffect(() => {
    // A page already left neither shows the lists nor tells of their failure.
    let shown = true;
    firstLoad?.then((outcome) => {
      if (!shown) return;
      if ("answer" in outcome) apply(outcome.answer);
      else reportFailure(outcome.error);
    });
    return () => {
      shown = false;
    };
  }, [firstLoad, apply, reportFailure]);

  return { data, loaded, reload, update };
}
