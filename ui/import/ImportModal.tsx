import { useCallback, useState } from "react";
import { Check, Upload } from "lucide-react";
import Button from "../components/Button";
import Modal from "../components/Modal";
import { useSubmitOnce } from "../lib/useSubmitOnce";
import type { ImportOutcome } from "../api";
import DoneStep from "./DoneStep";
import MappingStep, { mappingComplete, type ChosenMapping } from "./MappingStep";
import PickStep from "./PickStep";
import PreviewStep from "./PreviewStep";
import { selectedSheets, selectedTotals } from "./selection";
import type { SheetEntry } from "./sheetReader";
import { useSheetReader } from "./useSheetReader";
import { useTickedSheetsAnswer } from "./useTickedSheetsAnswer";
import { counted } from "../lib/counted";
import { useStoredCategories } from "../lib/useStoredCategories";

export interface ImportModalProps {
  onClose: () => void;
  /** Told the number of contacts stored, only when the user confirms the finished import. */
  onImported: (count: number) => void;
}

type Step = "pick" | "preview" | "mapping" | "done";

/** Brings practices and their contacts in from a workbook: every sheet is one category. The
 *  dialog has the back end read all sheets once, lets the user tick them, and has the back end
 *  import the ticked ones in one call: practices whose names are stored are not stored again,
 *  they gain only the contacts they do not have yet. */
export default function ImportModal({ onClose, onImported }: ImportModalProps) {
  const [step, setStep] = useState<Step>("pick");
  const [fileName, setFileName] = useState("");
  const [entries, setEntries] = useState<SheetEntry[]>([]);
  const [expandedSheet, setExpandedSheet] = useState<string | null>(null);
  const [reading, setReading] = useState(false);
  const [readFailure, setReadFailure] = useState("");
  const [fillEmpty, setFillEmpty] = useState(false);
  const [mappedSheet, setMappedSheet] = useState(0);
  const [mapping, setMapping] = useState<ChosenMapping | null>(null);
  const [mapFailure, setMapFailure] = useState("");
  // Counted again whenever a sheet is read by another mapping.
  const [mappings, setMappings] = useState(0);
  const [outcome, setOutcome] = useState<ImportOutcome>({
    practices: 0,
    contacts: 0,
    added_to: 0,
    filled: 0,
  });
  const [offerFailure, setOfferFailure] = useState("");
  const sheetReader = useSheetReader();
  const storedCategories = useStoredCategories();
  const shown = step === "preview";
  const plan = useTickedSheetsAnswer(
    entries,
    shown,
    useCallback((sheets: number[]) => sheetReader().plan(sheets), [sheetReader]),
    "count_preview_import",
    mappings,
  );
  // Asked for once the plan has come: the back end answers one call at a time and reads the
  // ticked sheets again for each, and the plan's figures are what the step shows first.
  const likelyDuplicates = useTickedSheetsAnswer(
    entries,
    shown && plan !== null,
    useCallback((sheets: number[]) => sheetReader().likelyDuplicates(sheets), [sheetReader]),
    "count_preview_duplicates",
    mappings,
  );
  const count = outcome.contacts;

  const selectedPractices = selectedTotals(entries).practices;

  async function readFile(file: File) {
    setReading(true);
    setReadFailure("");
    try {
      const read = await sheetReader().read(file);
      setFileName(file.name);
      setEntries(read);
      setStep("preview");
    } catch (error) {
      // The reader's answer says why it cannot open the file (not a workbook, protected by a
      // password, a quote left open in a CSV file, too large); the dialog stays where it was so that another file can be chosen.
      console.error("Import failed", error);
      setReadFailure(typeof error === "string" ? error : "The file could not be read.");
    } finally {
      setReading(false);
    }
  }

  // The workbook's practices are sent once, however often the button is pressed.
  const runImport = useSubmitOnce(async () => {
    try {
      setOutcome(await sheetReader().importSheets(selectedSheets(entries), fillEmpty));
      setStep("done");
    } catch (error) {
      console.error("Import failed", error);
    }
  });

  function chooseColumns(index: number) {
    setMappedSheet(index);
    setMapping(null);
    setMapFailure("");
    setStep("mapping");
  }

  // The sheet is read by the mapping from now on; the preview shows its new counts.
  async function readByMapping(index: number, chosen: ChosenMapping) {
    const category = chosen.category.trim();
    const entry = await sheetReader().mapColumns(
      index,
      chosen.fields,
      chosen.allIn.trim(),
      category,
    );
    const read = category === "" ? entry : { ...entry, category };
    setEntries((current) => current.map((old, at) => (at === index ? read : old)));
    setMappings((count) => count + 1);
  }

  // A sheet named like a stored category but for letter case or spaces imports under the
  // stored one: its columns are read as they are now, with that one category. A sheet whose
  // columns do not yet say where each contact goes opens the mapping step instead.
  const useStoredCategory = useSubmitOnce(async (index: number, category: string) => {
    setOfferFailure("");
    try {
      const columns = await sheetReader().columns(index);
      const chosen = { fields: columns.fields, allIn: columns.all_in, category };
      if (!mappingComplete(chosen)) {
        chooseColumns(index);
        return;
      }
      await readByMapping(index, chosen);
    } catch (error) {
      setOfferFailure(typeof error === "string" ? error : "The category could not be used.");
    }
  });

  const applyMapping = useSubmitOnce(async () => {
    if (mapping === null) return;
    try {
      await readByMapping(mappedSheet, mapping);
      setExpandedSheet(null);
      setStep("preview");
    } catch (error) {
      setMapFailure(typeof error === "string" ? error : "The columns could not be used.");
    }
  });

  function toggleSelected(index: number) {
    setEntries((current) =>
      current.map((entry, at) => (at === index ? { ...entry, selected: !entry.selected } : entry)),
    );
  }

  // Once something was imported, the page must show it however the dialog is closed: Done,
  // Escape, the cross or the backdrop.
  const close =
    step === "done"
      ? () => {
          onImported(count);
          onClose();
        }
      : onClose;

  const title = (
    <>
      Import from Excel
      {(step === "preview" || step === "mapping") && (
        <span className="block font-sans text-label font-normal text-muted">{fileName}</span>
      )}
    </>
  );

  const cancel = (
    <Button variant="cancel" onClick={onClose}>
      Cancel
    </Button>
  );
  const footer = {
    pick: cancel,
    preview: (
      <>
        {cancel}
        <Button
          variant="primaryGreyed"
          size="wide"
          icon={<Upload size={13} />}
          disabled={runImport.busy || !entries.some((entry) => entry.selected)}
          // The file is chosen: Enter imports it rather than pressing the cross.
          autoFocus
          data-takes-focus
          onClick={() => void runImport.run()}
        >
          {runImport.busy ? "Importing…" : `Import ${counted(selectedPractices, "practice")}`}
        </Button>
      </>
    ),
    mapping: (
      <>
        <Button variant="cancel" onClick={() => setStep("preview")}>
          Back
        </Button>
        <Button
          variant="primaryGreyed"
          size="wide"
          disabled={applyMapping.busy || mapping === null || !mappingComplete(mapping)}
          onClick={() => void applyMapping.run()}
        >
          Use these columns
        </Button>
      </>
    ),
    done: (
      <Button
        variant="primaryGreyed"
        size="wide"
        icon={<Check size={13} />}
        autoFocus
        data-takes-focus
        onClick={close}
      >
        Done
      </Button>
    ),
  }[step];

  return (
    <Modal
      title={title}
      width={680}
      level={999}
      backdropOpacity={80}
      onClose={close}
      footer={footer}
    >
      {step === "pick" && <PickStep reading={reading} failure={readFailure} onFile={readFile} />}
      {step === "preview" && (
        <PreviewStep
          entries={entries}
          practicesOf={(index) => sheetReader().practices([index])}
          expandedSheet={expandedSheet}
          plan={plan}
          likelyDuplicates={likelyDuplicates}
          fillEmpty={fillEmpty}
          onToggleSelected={toggleSelected}
          onToggleExpanded={(name) => setExpandedSheet((open) => (open === name ? null : name))}
          onFillEmptyChange={setFillEmpty}
          onChooseColumns={chooseColumns}
          storedCategories={storedCategories}
          onUseCategory={(index, category) => void useStoredCategory.run(index, category)}
        />
      )}
      {step === "preview" && offerFailure && (
        <p role="alert" className="mt-2 font-mono text-xs text-danger">
          {offerFailure}
        </p>
      )}
      {step === "mapping" && (
        <>
          <MappingStep
            sheetName={entries[mappedSheet]?.name ?? ""}
            columnsOf={() => sheetReader().columns(mappedSheet)}
            mapping={mapping}
            onChange={setMapping}
          />
          {mapFailure && (
            <p role="alert" className="mt-2 font-mono text-xs text-danger">
              {mapFailure}
            </p>
          )}
        </>
      )}
      {step === "done" && <DoneStep outcome={outcome} />}
    </Modal>
  );
}
