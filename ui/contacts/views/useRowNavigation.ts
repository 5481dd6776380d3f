// The keyboard in a list view, as in an ARIA grid: the whole list is one Tab stop, the arrow
// keys move between its rows (up and down) and between the buttons of a row (left and
// right), and a key on a row presses the row's control that names it. A row is any element
// of the list marked `data-row-key`, its buttons out of the Tab order, so that Tab goes past
// the list instead of through every row. A control takes a key with `data-row-key-press`
// ("Enter", "e", "s"; a later checkbox " "), so that the key does exactly what the control
// does, its guard against a second press and its disabled state included.

import { useState, type FocusEvent, type KeyboardEvent } from "react";

const ROW = "[data-row-key]";
// The controls of a row that Left and Right move between, in reading order.
const ROW_CONTROLS = "button:not(:disabled)";

/** The row element an event happened in, if any. */
const rowOf = (target: EventTarget | null) =>
  target instanceof Element ? target.closest<HTMLElement>(ROW) : null;

/** Whether a key was pressed in a field, where letters are typed, not shortcuts. */
const inField = (target: EventTarget | null) =>
  target instanceof Element && target.closest("input, textarea, select, [contenteditable]");

// Frames to wait for the rows around a focused row that had been scrolled out of view.
const FRAMES_TO_WAIT = 30;

/** The place in the list of the item (a row, or the card) a row belongs to. */
const itemIndex = (row: Element) => Number(row.closest("[data-index]")?.getAttribute("data-index"));

/**
 * Focuses the row before or after `row` (`step` -1 or 1). A long list draws only the rows
 * near the view, and keeps a focused row drawn when it is scrolled away: its neighbours are
 * then drawn once it has been scrolled back into view.
 */
function moveToNeighbour(row: HTMLElement, rows: () => HTMLElement[], step: number) {
  let frames = 0;
  const attempt = () => {
    const all = rows();
    const next = all[all.indexOf(row) + step];
    const gap = next ? Math.abs(itemIndex(next) - itemIndex(row)) : 0;
    // Numbered items (the long lists) are next to each other, or one apart.
    if (next && !(gap > 1)) {
      next.focus();
    } else if (frames++ < FRAMES_TO_WAIT) {
      if (frames === 1) row.scrollIntoView({ block: "nearest" });
      requestAnimationFrame(attempt);
    }
  };
  attempt();
}

/**
 * The focus of a list's rows. `tabStop(keys)` says which of the drawn rows (by key, in order)
 * takes the list's one Tab stop: the row last focused while it is drawn, else the first.
 */
export function useRowNavigation() {
  const [focusedKey, setFocusedKey] = useState<string | null>(null);

  const tabStop = (drawnKeys: readonly string[]) =>
    focusedKey !== null && drawnKeys.includes(focusedKey) ? focusedKey : (drawnKeys[0] ?? null);

  const onFocus = (event: FocusEvent<HTMLElement>) => {
    const row = rowOf(event.target);
    if (row) setFocusedKey(row.dataset.rowKey ?? null);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLElement>) => {
    const row = rowOf(event.target);
    if (!row || event.altKey || event.ctrlKey || event.metaKey || inField(event.target)) return;
    const list = event.currentTarget;
    const move = (to: Element | undefined | null) => {
      if (!(to instanceof HTMLElement)) return;
      event.preventDefault();
      to.focus();
    };
    const rows = () => [...list.querySelectorAll<HTMLElement>(ROW)];
    switch (event.key) {
      case "ArrowDown":
      case "ArrowUp": {
        event.preventDefault();
        moveToNeighbour(row, rows, event.key === "ArrowDown" ? 1 : -1);
        return;
      }
      case "ArrowRight":
      case "ArrowLeft": {
        const stops = [row, ...row.querySelectorAll<HTMLElement>(ROW_CONTROLS)];
        const at = stops.indexOf(event.target as HTMLElement);
        move(stops[at + (event.key === "ArrowRight" ? 1 : -1)]);
        return;
      }
    }
    // A focused button keeps its own Enter and Space.
    const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
    if (event.shiftKey || (event.target !== row && (key === "Enter" || key === " "))) return;
    const control = [...row.querySelectorAll<HTMLElement>("[data-row-key-press]")].find(
      (element) => element.dataset.rowKeyPress === key,
    );
    if (!control || (control instanceof HTMLButtonElement && control.disabled)) return;
    event.preventDefault();
    control.click();
  };

  return { tabStop, listKeys: { onFocus, onKeyDown } };
}
