import { TriangleAlert } from "lucide-react";
import Button from "../components/Button";

export interface DuplicateNoticeProps {
  text: string;
  onOpen: () => void;
  onSaveAnyway: () => void;
}

/** Above an editor's footer: the record would duplicate a stored one; open that one instead,
 *  or save this one all the same. */
export default function DuplicateNotice({ text, onOpen, onSaveAnyway }: DuplicateNoticeProps) {
  return (
    <div
      role="alert"
      className="mt-4 flex flex-wrap items-center gap-3 rounded-dialog border border-accent/50 bg-bg px-3 py-2 text-xs"
    >
      <TriangleAlert size={14} className="shrink-0 text-accent" aria-hidden />
      <span className="min-w-0 flex-1">{text}</span>
      <Button variant="secondary" size="toolbar" onClick={onOpen}>
        Open it
      </Button>
      <Button variant="secondary" size="toolbar" onClick={onSaveAnyway}>
        Save anyway
      </Button>
    </div>
  );
}
