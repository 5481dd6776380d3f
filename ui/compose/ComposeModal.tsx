import { useEffect, useState } from "react";
import { getSenderProfile, type SenderProfile } from "../api";
import ComposeLetter, { type ComposeModalProps } from "./ComposeLetter";
import SenderProfileModal, { NO_DETAILS } from "./SenderProfileModal";

export type { ComposeModalProps } from "./ComposeLetter";

/**
 * The composer: the letter, signed with the user's details. The first letter ever written
 * asks for them over the letter; a letter whose details cannot be read goes without them.
 * The letter opens at once, so that focus goes from the button that opened it to the letter
 * and back.
 */
export default function ComposeModal(props: ComposeModalProps) {
  const [sender, setSender] = useState<SenderProfile>(NO_DETAILS);
  const [asking, setAsking] = useState(false);

  useEffect(() => {
    let shown = true;
    getSenderProfile().then(
      (profile) => {
        if (!shown) return;
        if (profile) setSender(profile);
        setAsking(profile === null);
      },
      () => undefined,
    );
    return () => {
      shown = false;
    };
  }, []);

  return (
    <>
      <ComposeLetter {...props} sender={sender} covered={asking} />
      {asking && (
        <SenderProfileModal
          firstCompose
          onDone={(saved) => {
            if (saved) setSender(saved);
            setAsking(false);
          }}
        />
      )}
    </>
  );
}
