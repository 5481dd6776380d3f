import { useEffect, useState } from "react";
import { getSenderProfile, type SenderProfile } from "../api";
import ComposeLetter, { type ComposeModalProps } from "./ComposeLetter";
import SenderProfileModal, { NO_DETAILS } from "./SenderProfileModal";

export type { ComposeModalProps } from "./ComposeLetter";

/**
 * The composer: the letter, signed with the user's details. The first letter ever written
 * asks for them first; a letter whose details cannot be read is written without them.
 */
export default function ComposeModal(props: ComposeModalProps) {
  // Undefined until read; the letter waits for them, so that its first text is its final one.
  const [sender, setSender] = useState<SenderProfile | undefined>(undefined);
  const [asking, setAsking] = useState(false);

  useEffect(() => {
    let shown = true;
    getSenderProfile().then(
      (profile) => {
        if (!shown) return;
        setAsking(profile === null);
        setSender(profile ?? NO_DETAILS);
      },
      () => shown && setSender(NO_DETAILS),
    );
    return () => {
      shown = false;
    };
  }, []);

  if (sender === undefined) return null;
  if (asking) {
    return (
      <SenderProfileModal
        firstCompose
        onDone={(saved) => {
          if (saved) setSender(saved);
          setAsking(false);
        }}
      />
    );
  }
  return <ComposeLetter {...props} sender={sender} />;
}
