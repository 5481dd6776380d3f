import { useCallback, useRef, useState } from "react";
import type { ShowToast, ToastAction, ToastType } from "../lib/toast";

export interface Notification {
  id: number;
  message: string;
  type: ToastType;
  action?: ToastAction;
}

export const NOTIFICATION_LIFETIME_MS = 3000;
// A notification with a button stays long enough to reach it from the keyboard.
export const ACTION_NOTIFICATION_LIFETIME_MS = 8000;

/** Keeps the notification list, oldest first. Each notification leaves on its own timer;
 *  an id is the creation time in milliseconds, moved past the previous id when two arrive
 *  within the same millisecond so that one timer never removes the other. */
export function useNotifications() {
  const [notifications, setNotifications] = useState<Notification[]>([]);
  const lastId = useRef(0);

  const showToast = useCallback<ShowToast>((message, type = "success", action) => {
    const id = Math.max(Date.now(), lastId.current + 1);
    lastId.current = id;
    setNotifications((list) => [...list, { id, message, type, action }]);
    setTimeout(
      () => {
        setNotifications((list) => list.filter((notification) => notification.id !== id));
      },
      action ? ACTION_NOTIFICATION_LIFETIME_MS : NOTIFICATION_LIFETIME_MS,
    );
  }, []);

  return { notifications, showToast };
}
