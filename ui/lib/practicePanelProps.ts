// What the contacts page hands the side panel of one practice: the page and the panel are
// separate features, and this is the whole of what passes between them.
import type { ActivityKind, Contact, PracticePlan, PracticeWithContacts } from "../api";
import type { ShowToast } from "./toast";

export interface PracticePanelProps {
  /** The practice with its contacts as last loaded; a new object after every reload. */
  entry: PracticeWithContacts;
  /** Where it stands in the call plan, once loaded. */
  plan: PracticePlan | undefined;
  /** True while a dialog lies over the panel: the panel then takes no focus or input. */
  covered: boolean;
  showToast: ShowToast;
  onClose: () => void;
  /** Opens the contact's own panel in place of this one. */
  onOpenContact: (contact: Contact) => void;
  /** Opens the log dialog for a visit, call or note at the practice. */
  onLog: (kind: ActivityKind) => void;
}
