/** The files the dialog offers: workbooks, the delimited text other programs export, and
 *  address books. */
export const IMPORT_EXTENSIONS = ".xlsx,.xlsm,.xls,.ods,.csv,.tsv,.vcf";

/** The text files read as one sheet named after the file: delimited text and vCard. */
const DELIMITED = /\.(csv|tsv|vcf)$/i;

export const isDelimitedFile = (fileName: string) => DELIMITED.test(fileName);

/** The sheet a CSV or TSV file becomes is named after the file, as a workbook's sheet names
 *  its category: "Pediatrics.csv" gives "Pediatrics". */
export function delimitedSheetName(fileName: string): string {
  return fileName.replace(DELIMITED, "").trim() || fileName;
}
