export type ToastType = "success" | "error" | "info";

/** How pages report every outcome to the user; `type` defaults to "success". */
export type ShowToast = (message: string, type?: ToastType) => void;
