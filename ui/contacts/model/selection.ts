import { counted } from "../../lib/counted";

// The records the user has ticked, as plain values: the page keeps one and replaces it at
// every change, so that the rows drawn from it follow.

export type SelectionKind = "contact" | "practice";

export interface Selection {
  contacts: ReadonlySet<number>;
  practices: ReadonlySet<number>;
  /** Where the last plain click was: a Shift+click selects from there. */
  anchor: { kind: SelectionKind; id: number } | null;
}

export const NOTHING_SELECTED: Selection = {
  contacts: new Set(),
  practices: new Set(),
  anchor: null,
};

/** What is shown, in the order shown: a range runs along it, and only it can be selected. */
export interface ShownRecords {
  contacts: readonly number[];
  practices: readonly number[];
  /** The shown contacts of each shown practice, which follow their practice's box. */
  contactsOf: (practiceId: number) => readonly number[];
}

function withAll(set: ReadonlySet<number>, ids: readonly number[], selected: boolean) {
  const next = new Set(set);
  for (const id of ids) {
    if (selected) next.add(id);
    else next.delete(id);
  }
  return next;
}

/** The records from the anchor to `id`, both included, when both are shown; else `id`. */
function range(order: readonly number[], from: number | undefined, id: number) {
  const start = from === undefined ? -1 : order.indexOf(from);
  const end = order.indexOf(id);
  if (start < 0 || end < 0) return [id];
  return order.slice(Math.min(start, end), Math.max(start, end) + 1);
}

/** A click on a record's box: it turns over, or with Shift the range from the anchor takes
 *  the state the clicked one turns to. A practice's contacts follow it. */
export function toggle(
  selection: Selection,
  shown: ShownRecords,
  kind: SelectionKind,
  id: number,
  extend: boolean,
): Selection {
  const own = kind === "contact" ? selection.contacts : selection.practices;
  const selected = !own.has(id);
  const anchor = selection.anchor?.kind === kind ? selection.anchor.id : undefined;
  const ids = extend
    ? range(kind === "contact" ? shown.contacts : shown.practices, anchor, id)
    : [id];
  if (kind === "contact") {
    return {
      ...selection,
      contacts: withAll(selection.contacts, ids, selected),
      anchor: { kind, id },
    };
  }
  const contacts = ids.flatMap((practiceId) => [...shown.contactsOf(practiceId)]);
  return {
    practices: withAll(selection.practices, ids, selected),
    contacts: withAll(selection.contacts, contacts, selected),
    anchor: { kind, id },
  };
}

/** Everything shown: in the grouped view its practices with their contacts. */
export function selectAll(shown: ShownRecords, grouped: boolean): Selection {
  return {
    contacts: new Set(shown.contacts),
    practices: new Set(grouped ? shown.practices : []),
    anchor: null,
  };
}

/** The selection less what is no longer shown; the same object when nothing went. */
export function keepShown(selection: Selection, shown: ShownRecords): Selection {
  const contacts = new Set(shown.contacts);
  const practices = new Set(shown.practices);
  const keptContacts = [...selection.contacts].filter((id) => contacts.has(id));
  const keptPractices = [...selection.practices].filter((id) => practices.has(id));
  if (
    keptContacts.length === selection.contacts.size &&
    keptPractices.length === selection.practices.size
  ) {
    return selection;
  }
  return {
    contacts: new Set(keptContacts),
    practices: new Set(keptPractices),
    anchor: selection.anchor,
  };
}

/** "12 selected", or with practices "3 practices and 12 contacts selected". */
export function selectionText(selection: Selection) {
  if (selection.practices.size === 0)
    return `${counted(selection.contacts.size, "contact")} selected`;
  return `${counted(selection.practices.size, "practice")} and ${counted(selection.contacts.size, "contact")} selected`;
}

/** What a Delete of the selection removes: the selected practices with all their contacts,
 *  and the other selected contacts; and the one question that names the count. */
export function deletePlan(
  selection: Selection,
  practices: readonly { practice: { id?: number | null }; contacts: readonly unknown[] }[],
) {
  const practiceIds = [...selection.practices];
  let withPractices = 0;
  const inPractices = new Set<number>();
  for (const { practice, contacts } of practices) {
    if (practice.id == null || !selection.practices.has(practice.id)) continue;
    withPractices += contacts.length;
    for (const contact of contacts as { id?: number | null }[]) {
      if (contact.id != null) inPractices.add(contact.id);
    }
  }
  const contactIds = [...selection.contacts].filter((id) => !inPractices.has(id));
  const their = practiceIds.length === 1 ? "its" : "their";
  const parts = [];
  if (practiceIds.length > 0) {
    parts.push(
      `${counted(practiceIds.length, "practice")} and ${their} ${counted(withPractices, "contact")}`,
    );
  }
  if (contactIds.length > 0) {
    parts.push(
      practiceIds.length > 0
        ? `${counted(contactIds.length, "other contact")}`
        : counted(contactIds.length, "contact"),
    );
  }
  return {
    practiceIds,
    contactIds,
    question: `Delete ${parts.join(", and ")}?`,
    done: `Deleted ${parts.join(", and ")}`,
  };
}
