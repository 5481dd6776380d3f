// The dialog's side of the import session. The back end reads a chosen file's sheets and keeps
// them; the page is handed each sheet's counts and one sheet's practices when its list is
// opened, and names the sheets to import — never every record of a large workbook.
import {
  closePreview,
  countPreviewDuplicates,
  countPreviewImport,
  importPreview,
  mapSheet,
  sheetColumns,
  previewChosenFile,
  previewDelimited,
  previewPractices,
  previewWorkbook,
  type FilePreview,
  type ImportDuplicates,
  type ImportOutcome,
  type ImportPlan,
  type MappedField,
  type PreviewSheet,
  type SheetColumns,
  type PreviewedPractice,
} from "../api";
import { delimitedSheetName, isDelimitedFile } from "./importFile";

/** One sheet as the dialog shows it. `selected` is whether it is ticked; `error` is set only
 *  when the sheet could not be read. */
export interface SheetEntry {
  name: string;
  selected: boolean;
  practiceCount: number;
  contactCount: number;
  error?: string;
  /** The category chosen for every practice of the sheet, in place of its name. */
  category?: string;
}

export interface SheetReader {
  /** Reads a file's sheets, which replace those read before; rejects with the error text
   *  when the file cannot be read. */
  read(file: File): Promise<SheetEntry[]>;
  /** The practices of the sheets read last at these positions, in that order. */
  practices(sheets: number[]): Promise<PreviewedPractice[]>;
  /** What the mapping step shows of the sheet at this position. */
  columns(sheet: number): Promise<SheetColumns>;
  /** Reads the sheet at this position by a mapping from now on; its new entry. */
  mapColumns(
    sheet: number,
    fields: MappedField[],
    allIn: string,
    category: string,
  ): Promise<SheetEntry>;
  /** What importing these sheets would store. */
  plan(sheets: number[]): Promise<ImportPlan>;
  /** Imports these sheets: new practices, and the contacts stored practices do not have;
   *  empty stored fields filled from the file when `fillEmpty`. What it stored. */
  importSheets(sheets: number[], fillEmpty: boolean): Promise<ImportOutcome>;
  /** How many of what importSheets would store are likely stored already. */
  likelyDuplicates(sheets: number[]): Promise<ImportDuplicates>;
  /** Lets the back end drop the sheets read last. */
  close(): void;
}

async function previewOf(file: File): Promise<FilePreview> {
  const sheet = delimitedSheetName(file.name);
  // The desktop program reads a file picked in its own chooser where it lies; otherwise the
  // file's bytes are sent.
  const chosen = await previewChosenFile(file.name, sheet);
  if (chosen !== null) return chosen;
  return isDelimitedFile(file.name) ? previewDelimited(file, sheet) : previewWorkbook(file);
}

function entryOf({ practices, contacts, ...sheet }: PreviewSheet): SheetEntry {
  return { ...sheet, practiceCount: practices, contactCount: contacts };
}

export function openSheetReader(): SheetReader {
  let preview: number | undefined;
  const current = () => {
    if (preview === undefined) throw "The file's sheets were lost. Choose the file again.";
    return preview;
  };
  return {
    async read(file) {
      const answer = await previewOf(file);
      preview = answer.preview;
      return answer.sheets.map(entryOf);
    },
    async columns(sheet) {
      return sheetColumns(current(), sheet);
    },
    async mapColumns(sheet, fields, allIn, category) {
      return entryOf(await mapSheet(current(), sheet, fields, allIn, category));
    },
    async practices(sheets) {
      return previewPractices(current(), sheets);
    },
    async plan(sheets) {
      return countPreviewImport(current(), sheets);
    },
    async importSheets(sheets, fillEmpty) {
      return importPreview(current(), sheets, fillEmpty);
    },
    async likelyDuplicates(sheets) {
      return countPreviewDuplicates(current(), sheets);
    },
    close() {
      if (preview === undefined) return;
      // Only memory hangs on it: a failed close leaves the sheets until the next file is read.
      closePreview(preview).catch((error: unknown) => console.warn("close_preview", error));
      preview = undefined;
    },
  };
}
