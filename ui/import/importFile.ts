import { readDelimited, readWorkbookCall } from "../api";
import type { ReadSheetsRequest } from "./sheetMessages";

/** The files the dialog offers: workbooks, and the delimited text other programs export. */
export const IMPORT_EXTENSIONS = ".xlsx,.xlsm,.csv,.tsv";

const DELIMITED = /\.(csv|tsv)$/i;

/** The sheet a CSV or TSV file becomes is named after the file, as a workbook's sheet names
 *  its category: "Pediatrics.csv" gives "Pediatrics". */
export function delimitedSheetName(fileName: string): string {
  return fileName.replace(DELIMITED, "").trim() || fileName;
}

/** What the sheets of a chosen file are read from: the back end's reader for its kind; a
 *  workbook's is asked by the worker that reads the sheets. */
export async function readImportFile(file: File): Promise<ReadSheetsRequest> {
  if (DELIMITED.test(file.name)) {
    return { answer: await readDelimited(file, delimitedSheetName(file.name)) };
  }
  return { call: readWorkbookCall(file) };
}
