import type { Practice } from "../api";

export interface PracticeModalProps {
  practice: Practice;
  onSave: (practice: Practice) => Promise<void> | void;
  onClose: () => void;
}

// Placeholder until the practice editor lands: opens nothing.
export default function PracticeModal(_props: PracticeModalProps) {
  return null;
}
