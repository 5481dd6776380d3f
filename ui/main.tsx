// Starts the interface. The lists of the page it opens on are asked for first, before the
// rest of the interface has loaded: the back end prepares them while the script arrives.
import { fetchListsAtStart } from "./contacts/model/listsAtStart";
import { holdUntilStartLoaded } from "./lib/startLoad";
import "./theme/theme.css";

holdUntilStartLoaded(fetchListsAtStart());
void import("./appRoot");
