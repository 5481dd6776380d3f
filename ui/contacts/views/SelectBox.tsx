import type { SelectionKind } from "../model/selection";
import { useRowSelection } from "../selectionContext";

const BOX = "size-3.5 cursor-pointer accent-accent";

/** A record's box: a click turns it over, with Shift the range from the last one. It is out of
 *  the Tab order as its row's buttons are: Space on the focused row presses it. */
export function SelectBox({ kind, id, name }: { kind: SelectionKind; id: number; name: string }) {
  const { selection, toggle } = useRowSelection();
  const selected = (kind === "contact" ? selection.contacts : selection.practices).has(id);
  return (
    <input
      type="checkbox"
      aria-label={`Select ${name}`}
      tabIndex={-1}
      data-row-key-press=" "
      checked={selected}
      // The click says whether Shift was held; the change that follows it has nothing to add.
      onChange={() => undefined}
      onClick={(event) => toggle(kind, id, event.shiftKey)}
      className={BOX}
    />
  );
}

/** The box of everything shown: ticked when all of it is selected. */
export function SelectAllBox() {
  const { shownCount, allShownSelected, selectAllShown, clear } = useRowSelection();
  return (
    <input
      type="checkbox"
      aria-label={`Select all ${shownCount} shown`}
      checked={allShownSelected}
      disabled={shownCount === 0}
      onChange={() => (allShownSelected ? clear() : selectAllShown())}
      className={BOX}
    />
  );
}
