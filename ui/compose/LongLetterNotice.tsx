import { userNumbers } from "../lib/counted";
import { LONG_MAILTO } from "./buildMailto";

/** Said before sending a letter whose mailto: URL some mail programs would cut. */
export default function LongLetterNotice({
  length,
  id,
  copyFailed,
}: {
  length: number;
  id: string;
  /** Why the body could not be copied, when the last try failed. */
  copyFailed: string | null;
}) {
  return (
    <div
      id={id}
      role="status"
      className="rounded-card border border-accent2/30 bg-accent2/10 px-3 py-2 font-mono text-xs text-accent2"
    >
      <p>
        ⚠ This letter is too long to hand to the mail program whole: its mail link has{" "}
        {userNumbers().format(length)} characters, and some mail programs cut it after{" "}
        {userNumbers().format(LONG_MAILTO)}.
      </p>
      <p className="mt-1 text-text">
        “Copy text and open” puts the body on the clipboard and opens the letter with its address
        and subject: paste the body there.
      </p>
      {copyFailed !== null && (
        <p role="alert" className="mt-1 text-danger">
          The body could not be put on the clipboard, so nothing was opened: {copyFailed}
        </p>
      )}
    </div>
  );
}
