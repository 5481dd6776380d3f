import { useRef } from "react";
import { FileSpreadsheet, Hourglass, Upload } from "lucide-react";
import Button from "../components/Button";
import { IMPORT_EXTENSIONS } from "./importFile";

/** The first step: choose one workbook or CSV file. While it is being read a progress line stands in for
 *  the button, so a large file never looks like a frozen dialog; a file that could not be read
 *  leaves the reason under the button until another one is chosen. */
export default function PickStep({
  reading,
  failure,
  onFile,
}: {
  reading: boolean;
  failure: string;
  onFile: (file: File) => void;
}) {
  const input = useRef<HTMLInputElement>(null);

  return (
    <div className="flex flex-col items-center gap-3 py-8 text-center">
      <div className="flex size-14 items-center justify-center rounded-dialog border border-accent/20 bg-accent/10 text-accent">
        <FileSpreadsheet size={24} />
      </div>
      <div>
        <div className="text-[13px] font-semibold text-text">Select Excel file</div>
        <div className="mt-1 text-xs text-muted">
          Supports .xlsx and .xlsm workbooks, .csv and .tsv files
        </div>
      </div>
      <input
        ref={input}
        type="file"
        accept={IMPORT_EXTENSIONS}
        className="hidden"
        data-testid="workbook-file"
        onChange={(event) => {
          const file = event.target.files?.[0];
          // Cleared so that choosing the same file again is seen as a new choice.
          event.target.value = "";
          if (file) onFile(file);
        }}
      />
      {reading ? (
        <div
          role="status"
          className="flex items-center gap-2 py-[7px] font-mono text-xs text-muted"
        >
          {/* Still, not spinning: where the web view draws without a graphics card, an
              animation took a core away from reading a large workbook. */}
          <Hourglass size={14} className="text-accent" aria-hidden />
          Reading workbook…
        </div>
      ) : (
        <Button
          variant="primaryGreyed"
          size="wide"
          icon={<Upload size={13} />}
          onClick={() => input.current?.click()}
        >
          Browse…
        </Button>
      )}
      {failure && (
        <p role="alert" className="max-w-[480px] font-mono text-xs text-danger">
          {failure}
        </p>
      )}
    </div>
  );
}
