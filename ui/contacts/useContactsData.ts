import { useCallback, useEffect, useState } from "react";
import {
  getContacts,
  getPractices,
  getTemplates,
  type Contact,
  type PracticeWithContacts,
  type Template,
} from "../api";
import { groupContacts } from "./practiceGroups";

export interface ContactsData {
  practices: PracticeWithContacts[];
  contacts: Contact[];
  templates: Template[];
}

const NOTHING_LOADED: ContactsData = { practices: [], contacts: [], templates: [] };

/** The page's lists at once, or the first failure. The contacts are read once: the grouped
 *  view is built from the flat list and the practices. */
async function fetchAll(): Promise<ContactsData> {
  const [practices, contacts, templates] = await Promise.all([
    getPractices(),
    getContacts(),
    getTemplates(),
  ]);
  return { practices: groupContacts(practices, contacts), contacts, templates };
}

const reportFailure = (error: unknown) => console.error("load failed", error);

/**
 * The page's three lists, loaded together on first show and by `reload`. A load replaces
 * all three or, when any request fails, none; `onLoaded` hears of each successful load.
 */
export function useContactsData(onLoaded: (data: ContactsData) => void) {
  const [data, setData] = useState<ContactsData>(NOTHING_LOADED);
  // Whether any load has answered: until then empty lists say nothing about the database.
  const [loaded, setLoaded] = useState(false);

  const apply = useCallback(
    (answer: ContactsData) => {
      setData(answer);
      setLoaded(true);
      onLoaded(answer);
    },
    [onLoaded],
  );

  const reload = useCallback(() => fetchAll().then(apply, reportFailure), [apply]);

  // The first load is asked for while the page is first drawn, not after: the lists are
  // what the page waits for longest. A failure is reported at once, not when it is applied.
  const [firstLoad] = useState(() =>
    fetchAll().catch((error: unknown) => {
      reportFailure(error);
      return null;
    }),
  );

  useEffect(() => {
    firstLoad.then((answer) => answer && apply(answer));
  }, [firstLoad, apply]);

  return { data, loaded, reload };
}
