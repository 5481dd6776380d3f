import { Check } from "lucide-react";
import { counted } from "../lib/counted";

/** The last step: what the import stored, or that there was nothing new to send. */
export default function DoneStep({ sent, count }: { sent: boolean; count: number }) {
  return (
    <div className="flex flex-col items-center gap-3 py-8 text-center">
      <div className="flex size-14 items-center justify-center rounded-full border border-accent/20 bg-accent/10 text-accent">
        <Check size={24} />
      </div>
      {sent ? (
        <div>
          <div className="text-[13px] font-semibold text-text">Import complete</div>
          <div className="mt-1 text-xs text-muted">
            {counted(count, "contact")} imported successfully.
          </div>
        </div>
      ) : (
        <div>
          <div className="text-[13px] font-semibold text-text">Nothing new to import</div>
          <div className="mt-1 text-xs text-muted">
            All practices already exist in your database.
          </div>
        </div>
      )}
    </div>
  );
}
