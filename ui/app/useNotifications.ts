import { useCallback, useRef, useState } from "react";
import { UNDO_LABEL, type ShowToast, type ToastAction, type ToastType } from "../lib/toast";

export interface Notification {
  id: number;
  message: string;
  type: ToastType;
  actions: ToastAction[];
}

export const NOTIFICATION_LIFETIME_MS = 3000;
// A notification with a button stays long enough to reach it from the keyboard.
export const ACTION_NOTIFICATION_LIFETIME_MS = 8000;
/** One with Undo stays this long: time to read it, see the mistake, reach for Undo and press. */
export const UNDO_NOTIFICATION_LIFETIME_MS = 10000;

function lifetime(actions: readonly ToastAction[]) {
  if (actions.some((action) => action.label === UNDO_LABEL)) return UNDO_NOTIFICATION_LIFETIME_MS;
  return actions.length > 0 ? ACTION_NOTIFICATION_LIFETIME_MS : NOTIFICATION_LIFETIME_MS;
}

/** Keeps the notification list, oldest first. Each notification leaves on its own timer;
 *  an id is the creation time in milliseconds, moved past the previous id when two arrive
 *  within the same millisecond so that one timer never removes the other. An action, once
 *  pressed, takes its notification away: an Undo is pressed once. */
export function useNotifications() {
  const [notifications, setNotifications] = useState<Notification[]>([]);
  const lastId = useRef(0);

  const dismiss = useCallback((id: number) => {
    setNotifications((list) => list.filter((notification) => notification.id !== id));
  }, []);

  const showToast = useCallback<ShowToast>(
    (message, type = "success", actions = []) => {
      const id = Math.max(Date.now(), lastId.current + 1);
      lastId.current = id;
      const pressable = actions.map((action) => ({
        label: action.label,
        run: () => {
          dismiss(id);
          action.run();
        },
      }));
      setNotifications((list) => [...list, { id, message, type, actions: pressable }]);
      setTimeout(() => dismiss(id), lifetime(actions));
    },
    [dismiss],
  );

  /** Presses the Undo of the newest notification that has one; false when none shows. */
  const undoLatest = useCallback(() => {
    const undo = [...notifications]
      .reverse()
      .flatMap((notification) => notification.actions)
      .find((action) => action.label === UNDO_LABEL);
    undo?.run();
    return undo !== undefined;
  }, [notifications]);

  return { notifications, showToast, undoLatest };
}
