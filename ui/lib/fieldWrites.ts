// The field log's writes as the Today page and the practice panel both make them.
import { completeNextStep, type ExportOutcome } from "../api";
import { downloadFile } from "./downloadFile";
import type { ShowToast } from "./toast";

/** Runs a write and tells the user how it went, the back end's words going to the console;
 *  true when it succeeded. */
export async function performWrite(
  showToast: ShowToast,
  write: () => Promise<unknown>,
  success: string,
  failure: string,
): Promise<boolean> {
  try {
    await write();
  } catch (error) {
    console.error(failure, error);
    showToast(failure, "error");
    return false;
  }
  showToast(success);
  return true;
}

export const markStepDone = (showToast: ShowToast, id: number) =>
  performWrite(
    showToast,
    () => completeNextStep(id),
    "Next step done",
    "Failed to mark the next step done",
  );

/** Runs an export, hands a browser its download, and tells the user where the file went as
 *  `told(where, count)` says it; nothing when the save dialog was cancelled. */
export async function runExport(
  showToast: ShowToast,
  exported: () => Promise<ExportOutcome>,
  told: (where: string, count: number) => string,
) {
  try {
    const outcome = await exported();
    if ("cancelled" in outcome) return;
    if ("download" in outcome) downloadFile(outcome.name, outcome.download);
    const where = "path" in outcome ? outcome.path : `${outcome.name} in your downloads`;
    showToast(told(where, outcome.count));
  } catch (error) {
    showToast(`Export failed: ${typeof error === "string" ? error : String(error)}`, "error");
  }
}
