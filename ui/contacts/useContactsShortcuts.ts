import { useEffect, useEffectEvent, type RefObject } from "react";

/** Whether a key goes into a field, where "/" is a character like any other. */
const intoField = (target: EventTarget | null) =>
  target instanceof HTMLElement &&
  (target.isContentEditable || target.matches("input, textarea, select"));

export interface ContactsShortcuts {
  search: RefObject<HTMLInputElement | null>;
  addContact: () => void;
  /** While a dialog is open its own keys come first, and these do nothing. */
  dialogOpen: boolean;
}

/** The contacts page's keys: "/" and Ctrl+F go to the search box, Ctrl+N adds a contact. */
export function useContactsShortcuts({ search, addContact, dialogOpen }: ContactsShortcuts) {
  const onKey = useEffectEvent((event: KeyboardEvent) => {
    if (dialogOpen || event.defaultPrevented || event.altKey) return;
    const withControl = event.ctrlKey || event.metaKey;
    const key = event.key.toLowerCase();
    if ((withControl && key === "f") || (!withControl && key === "/" && !intoField(event.target))) {
      event.preventDefault();
      search.current?.focus();
      search.current?.select();
    } else if (withControl && !event.shiftKey && key === "n") {
      event.preventDefault();
      addContact();
    }
  });

  useEffect(() => {
    const listener = (event: KeyboardEvent) => onKey(event);
    window.addEventListener("keydown", listener);
    return () => window.removeEventListener("keydown", listener);
  }, []);
}
