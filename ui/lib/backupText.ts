import type { Backup, ListedBackup } from "../api";
import { counted } from "./counted";
import { localDateTime } from "./emailedTimes";

/** "Dec 16, 2026, 9:30 AM": when a backup was taken, in the user's own date format. */
export function backupDate({ taken }: Pick<Backup, "taken">): string {
  const [date, time = ""] = taken.split("T");
  const [year, month, day] = date.split("-").map(Number);
  const [hours, minutes] = time.split(":").map(Number);
  const when = new Date(year, month - 1, day, hours, minutes);
  if (Number.isNaN(when.getTime())) return taken;
  return localDateTime(when);
}

/** "840 KB", "12.4 MB": a file's size in the units a file manager shows. */
export function fileSize(bytes: number): string {
  if (bytes < 1000) return `${bytes} bytes`;
  const units = ["KB", "MB", "GB"];
  let value = bytes / 1000;
  let unit = 0;
  while (value >= 1000 && unit < units.length - 1) {
    value /= 1000;
    unit += 1;
  }
  return `${value < 10 ? value.toFixed(1) : Math.round(value)} ${units[unit]}`;
}

/** "12 practices · 48 contacts", or why the backup cannot be restored. */
export function backupContents(backup: ListedBackup): string {
  if (backup.error !== undefined) return backup.error;
  return `${counted(backup.practices, "practice")} · ${counted(backup.contacts, "contact")}`;
}
