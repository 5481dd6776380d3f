import { useCallback, useEffect, useState } from "react";
import type { Contact, PracticeWithContacts, Template } from "../api";
import type { ShowToast } from "../lib/toast";
import { fetchLists, takeListsFromStart, type ContactsLists } from "./model/listsAtStart";
import { groupContacts } from "./model/practiceGroups";

export interface ContactsData {
  practices: PracticeWithContacts[];
  contacts: Contact[];
  templates: Template[];
}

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
 * The page's three lists, loaded together on first show and by `reload`. A load replaces
 * all three or, when any request fails, none, and the user is told; `onLoaded` hears of
 * each successful load that comes after the page was first drawn (lists that had arrived
 * before are the page's first state).
 */
export function useContactsData(onLoaded: (data: ContactsData) => void, showToast: ShowToast) {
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
      onLoaded(answer);
    },
    [onLoaded],
  );

  const reload = useCallback(() => fetchAll().then(apply, reportFailure), [apply, reportFailure]);

  // The first load was asked for when the program started, or is asked for while the page
  // is first drawn, not after: the lists are what the page waits for longest.
  const [firstLoad] = useState(() =>
    start?.answer
      ? null
      : fetchAll(start?.lists).then(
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

  return { data, loaded, reload };
}
