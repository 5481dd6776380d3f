import { ArrowLeft, Mail, SkipForward, Square } from "lucide-react";
import Button from "../../components/Button";
import { useSubmitOnce } from "../../lib/useSubmitOnce";
import type { QueueStep } from "./queueStep";

export interface QueueStepFooterProps {
  step: QueueStep;
  /** Sends the letter, or copies its body first for a long one. */
  onSend: () => Promise<void>;
  sendLabel: string;
  sendDisabled: boolean;
  describedBy?: string;
}

/** The composer's buttons while it walks the mail queue. */
export default function QueueStepFooter({
  step,
  onSend,
  sendLabel,
  sendDisabled,
  describedBy,
}: QueueStepFooterProps) {
  // One guard for every step: a second press while a step is under way takes no second step.
  const send = useSubmitOnce(onSend);
  const skip = useSubmitOnce(step.onSkip);
  const back = useSubmitOnce(step.onBack);
  const busy = send.busy || skip.busy || back.busy;
  return (
    <div className="flex w-full flex-wrap items-center justify-between gap-2">
      <Button variant="cancel" icon={<Square size={12} />} onClick={step.onStop}>
        Stop
      </Button>
      <div className="flex flex-wrap items-center gap-2">
        <Button
          variant="secondary"
          icon={<ArrowLeft size={13} />}
          disabled={!step.canGoBack || busy}
          onClick={() => void back.run()}
        >
          Back
        </Button>
        <Button
          variant="secondary"
          icon={<SkipForward size={13} />}
          disabled={busy}
          onClick={() => void skip.run()}
        >
          {step.state === "waiting" ? "Skip" : "Next"}
        </Button>
        <Button
          variant="primary"
          icon={<Mail size={13} />}
          disabled={sendDisabled || busy}
          aria-describedby={describedBy}
          aria-keyshortcuts="Control+Enter"
          onClick={() => void send.run()}
        >
          {sendLabel}
        </Button>
      </div>
    </div>
  );
}
