// The desktop program's menu bar is outside the page: its items that the page carries out
// arrive as a window event the host dispatches, named for the item.

/** "undo" is Edit → Undo (Ctrl+Z) of the desktop program, told to the page too. */
export type MenuCommand =
  | "back-up-now"
  | "restore-backup"
  | "recently-deleted"
  | "find-duplicates"
  | "your-details"
  | "undo";

const EVENT = "quorvel-menu";
const COMMANDS: readonly string[] = [
  "back-up-now",
  "restore-backup",
  "recently-deleted",
  "undo",
  "find-duplicates",
  "your-details",
] satisfies MenuCommand[];

/** Calls `listener` with each menu item the user chooses; returns the unsubscribe. */
export function onMenuCommand(listener: (command: MenuCommand) => void): () => void {
  const handle = (event: Event) => {
    const command = (event as CustomEvent<unknown>).detail;
    if (typeof command === "string" && COMMANDS.includes(command)) {
      listener(command as MenuCommand);
    }
  };
  window.addEventListener(EVENT, handle);
  return () => window.removeEventListener(EVENT, handle);
}
