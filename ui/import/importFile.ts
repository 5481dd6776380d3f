import { readDelimited, readWorkbook, type UnparsedAnswer } from "../api";

/** The files the dialog offers: workbooks, and the delimited text other programs export. */
export const IMPORT_EXTENSIONS = ".xlsx,.xlsm,.csv,.tsv";

const DELIMITED = /\.(csv|tsv)$/i;

/** The sheet a CSV or TSV file becomes is named after the file, as a workbook's sheet names
 *  its category: "Pediatrics.csv" gives "Pediatrics". */
export function delimitedSheetName(fileName: string): string {
  return fileName.replace(DELIMITED, "").trim() || fileName;
}

/** Reads a chosen file through the back end's reader for its kind; the answer, a workbook,
 *  is left for the caller to parse. */
export function readImportFile(file: File): Promise<UnparsedAnswer> {
  return DELIMITED.test(file.name)
    ? readDelimited(file, delimitedSheetName(file.name))
    : readWorkbook(file);
}
