import type { ReactNode } from "react";
import { Check } from "lucide-react";
import Button, { type ButtonSize } from "./Button";

export interface DialogActionsProps {
  onCancel: () => void;
  onConfirm: () => void;
  disabled?: boolean;
  /** Drawn before the action's label; a check mark unless told. */
  icon?: ReactNode;
  size?: ButtonSize;
  children: ReactNode;
}

/** A dialog's footer: Cancel, then the dialog's own action. */
export default function DialogActions({
  onCancel,
  onConfirm,
  disabled = false,
  icon = <Check size={13} />,
  size = "dialog",
  children,
}: DialogActionsProps) {
  return (
    <>
      <Button variant="cancel" size={size} onClick={onCancel}>
        Cancel
      </Button>
      <Button variant="primary" size={size} icon={icon} disabled={disabled} onClick={onConfirm}>
        {children}
      </Button>
    </>
  );
}
