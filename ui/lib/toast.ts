export type ToastType = "success" | "error" | "info";

/** A button on a notification that undoes what hides the outcome from view ("Show it"). */
export interface ToastAction {
  label: string;
  run: () => void;
}

/** How pages report every outcome to the user; `type` defaults to "success". */
export type ShowToast = (message: string, type?: ToastType, action?: ToastAction) => void;
