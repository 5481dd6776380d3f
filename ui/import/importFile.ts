/** The files the dialog offers: workbooks, and the delimited text other programs export. */
export const IMPORT_EXTENSIONS = ".xlsx,.xlsm,.csv,.tsv";

const DELIMITED = /\.(csv|tsv)$/i;

export const isDelimitedFile = (fileName: string) => DELIMITED.test(fileName);

/** The sheet a CSV or TSV file becomes is named after the file, as a workbook's sheet names
 *  its category: "Pediatrics.csv" gives "Pediatrics". */
export function delimitedSheetName(fileName: string): string {
  return fileName.replace(DELIMITED, "").trim() || fileName;
}
