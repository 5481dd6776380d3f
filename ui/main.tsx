// Starts the interface. What the page it opens on shows (the contacts page's lists and call
// plan, the frame's figures) is asked for first, before the rest of the interface has loaded:
// the back end prepares it while the script arrives, and the page is drawn whole once.
import { fetchFiguresAtStart } from "./app/frameFigures";
import { fetchCallPlansAtStart } from "./contacts/model/callPlansAtStart";
import { fetchListsAtStart } from "./contacts/model/listsAtStart";
import { holdUntilStartLoaded } from "./lib/startLoad";
import "./theme/theme.css";

holdUntilStartLoaded(fetchListsAtStart());
void fetchCallPlansAtStart();
void fetchFiguresAtStart();
void import("./appRoot");
