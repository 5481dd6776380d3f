import type { Contact, MailQueue, QueuedLetter, Template } from "../../api";
import { olderThanDays } from "../../lib/emailedTimes";
import { pickTemplate } from "../pickTemplate";

/** The letter the queue shows, with what the composer starts it from. */
export interface ShownLetter {
  letter: QueuedLetter;
  contact: Contact;
  /** Its place from 1, and the run's number of letters. */
  place: number;
  count: number;
  /** The run's kept text (under the identifier of the template it came from), else the run's
   *  one template, else the contact's best match. */
  start: Template | undefined;
  /** The run's one template was deleted since it was chosen: each letter uses its best. */
  templateGone: boolean;
}

export function shownLetter(queue: MailQueue, templates: Template[]): ShownLetter | null {
  const letter = queue.letters[queue.position];
  const contact = letter && queue.contact?.id === letter.contact_id ? queue.contact : null;
  const kept = queue.subject ?? null;
  if (!letter || !contact) return null;
  const chosen =
    queue.template_id == null ? undefined : templates.find(({ id }) => id === queue.template_id);
  const template = chosen ?? pickTemplate(templates, contact);
  const start =
    kept === null
      ? template
      : {
          id: queue.template_id,
          category: template?.category ?? "",
          title: template?.title ?? "",
          subject: kept,
          body: queue.body ?? "",
        };
  return {
    letter,
    contact,
    place: queue.position + 1,
    count: queue.letters.length,
    start,
    templateGone: queue.template_id != null && chosen === undefined && kept === null,
  };
}

/** How the run stands, for the resume offer and the summary. */
export function queueCounts(queue: MailQueue) {
  const count = (state: QueuedLetter["state"]) =>
    queue.letters.filter((letter) => letter.state === state).length;
  return {
    sent: count("sent"),
    // A contact deleted while queued was skipped too, with a word.
    skipped: count("skipped") + count("deleted"),
    left: count("waiting"),
    noAddress: queue.left_out.filter(({ reason }) => reason === "no_address").length,
    recent: queue.left_out.filter(({ reason }) => reason === "recent").length,
    through: queue.position >= queue.letters.length,
  };
}

/** "25 sent, 2 skipped, 3 without address", and the ones left out as recently e-mailed. */
export function summaryLine(counts: ReturnType<typeof queueCounts>): string {
  const parts = [
    `${counts.sent} sent`,
    `${counts.skipped} skipped`,
    `${counts.noAddress} without address`,
  ];
  if (counts.recent > 0) parts.push(`${counts.recent} e-mailed recently`);
  return parts.join(", ");
}

/** The names whose letters were found deleted between two answers of the queue. */
export function newlyDeleted(before: MailQueue | null, after: MailQueue): string[] {
  return after.letters
    .filter(
      (letter, place) => letter.state === "deleted" && before?.letters[place]?.state !== "deleted",
    )
    .map(({ name }) => name);
}

/**
 * Which of the contacts a queue would leave out, as the back end decides it when it starts:
 * those without an address, and those e-mailed within the last `days` days unless recent ones
 * are included. For the start dialog's figures before anything is stored.
 */
export function leftOutCounts(
  contacts: readonly Contact[],
  days: number,
  includeRecent: boolean,
  now = new Date(),
) {
  let noAddress = 0;
  let recent = 0;
  for (const contact of contacts) {
    if (contact.email.trim() === "") noAddress += 1;
    else if (
      !includeRecent &&
      contact.last_emailed_at != null &&
      !olderThanDays(contact.last_emailed_at, days, now)
    ) {
      recent += 1;
    }
  }
  return { noAddress, recent, letters: contacts.length - noAddress - recent };
}
