import type { Contact, Practice } from "../api";
import type { ShowToast } from "./toast";

/** What the contacts page hands the side panel of one contact: the page and the panel are
 *  separate features, and this is the whole of what passes between them. */
export interface ContactPanelProps {
  contact: Contact;
  /** The contact's practice as loaded, when it is. */
  practice: Practice | undefined;
  /** True while a dialog lies over the panel: the panel then takes no focus or input. */
  covered: boolean;
  showToast: ShowToast;
  onClose: () => void;
  onCompose: (contact: Contact) => void;
  onEdit: (contact: Contact) => void;
  /** Settles once the mark and the read-back after it have finished. */
  onToggleSent: (contact: Contact) => Promise<void>;
}
