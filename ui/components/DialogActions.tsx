import type { ReactNode } from "react";
import { Check } from "lucide-react";
import { useSubmitOnce } from "../lib/useSubmitOnce";
import Button, { type ButtonSize } from "./Button";

export interface DialogActionsProps {
  onCancel: () => void;
  /** The dialog's own action: a save or a hand-over. Until the promise it returns settles, the
   *  button takes no second press. */
  onConfirm: () => Promise<unknown> | unknown;
  disabled?: boolean;
  /** Shown instead of the label while the action runs. */
  busyLabel?: ReactNode;
  /** Drawn before the action's label; a check mark unless told. */
  icon?: ReactNode;
  size?: ButtonSize;
  /** The element that says why the action is disabled. */
  describedBy?: string;
  /** Enter in a one-line field of the dialog presses the action, as in an editor's form. */
  pressedByEnter?: boolean;
  children: ReactNode;
}

/** A dialog's footer: Cancel, then the dialog's own action. */
export default function DialogActions({
  onCancel,
  onConfirm,
  disabled = false,
  describedBy,
  busyLabel,
  icon = <Check size={13} />,
  size = "dialog",
  pressedByEnter = false,
  children,
}: DialogActionsProps) {
  const confirm = useSubmitOnce(onConfirm);
  return (
    <>
      <Button variant="cancel" size={size} onClick={onCancel}>
        Cancel
      </Button>
      <Button
        variant="primary"
        type={pressedByEnter ? "submit" : "button"}
        size={size}
        icon={icon}
        disabled={disabled || confirm.busy}
        aria-describedby={describedBy}
        onClick={() => void confirm.run()}
      >
        {confirm.busy && busyLabel !== undefined ? busyLabel : children}
      </Button>
    </>
  );
}
