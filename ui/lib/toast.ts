export type ToastType = "success" | "error" | "info";

/** A button on a notification: Undo, a link to where the outcome can be seen, or what undoes
 *  what hides the outcome from view ("Show it"). */
export interface ToastAction {
  label: string;
  run: () => void;
}

/** How pages report every outcome to the user; `type` defaults to "success". A notification
 *  with buttons stays longer, so that there is time to press them; an action labelled
 *  "Undo" is also pressed by Ctrl+Z while it shows. */
export type ShowToast = (message: string, type?: ToastType, actions?: ToastAction[]) => void;

export const UNDO_LABEL = "Undo";
