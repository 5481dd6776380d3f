import { createContext, useContext } from "react";
import type { Selection, SelectionKind } from "./model/selection";

/** What the rows' boxes read and do: the page keeps the selection, the rows show it. */
export interface RowSelection {
  selection: Selection;
  toggle: (kind: SelectionKind, id: number, extend: boolean) => void;
  /** How many records the filters and the search show, and selecting them all. */
  shownCount: number;
  allShownSelected: boolean;
  selectAllShown: () => void;
  clear: () => void;
}

export const SelectionContext = createContext<RowSelection | null>(null);

export function useRowSelection(): RowSelection {
  const selection = useContext(SelectionContext);
  if (!selection) throw new Error("selection boxes need the contacts page around them");
  return selection;
}
