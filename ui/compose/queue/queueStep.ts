import type { LetterState, SentEmail, Template } from "../../api";

/** What the composer is told when it writes one letter of the mail queue. */
export interface QueueStep {
  /** The letter's place in the run, from 1, and the run's number of letters: "3 of 27". */
  place: number;
  count: number;
  /** The text the letter starts from: the one kept for the rest of the run, or its template's,
   *  under the identifier of the template it came from. */
  start: Template | undefined;
  /** A letter shown again after "Back" may have been sent already. */
  state: LetterState;
  /** The letters still waiting, this one included when it waits. */
  left: number;
  canGoBack: boolean;
  /** A word about the run (a contact deleted meanwhile, the text kept for the rest). */
  notice: string | null;
  /** The letter went to the mail program: record it and show the next. */
  onSent: (email: SentEmail) => Promise<void>;
  onSkip: () => Promise<void>;
  onBack: () => Promise<void>;
  /** Leaves the run as it stands, to be continued later. */
  onStop: () => void;
  /** "Use this text for the rest": the template text of this letter's subject and body. */
  onKeepText: (templateId: number | null, text: { subject: string; body: string }) => Promise<void>;
}

/** Asked before leaving a run with letters left; nothing is lost but this letter's edits. */
export function stopQuestion(left: number, edited: boolean): string {
  const letters = left === 1 ? "1 letter is" : `${left} letters are`;
  return (
    `Stop e-mailing? ${letters} left; "Continue e-mailing" on the Contacts page picks up here.` +
    (edited ? " Your changes to this letter are lost." : "")
  );
}
