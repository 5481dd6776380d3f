// Starts the interface. What the page it opens on shows (the contacts page's lists and call
// plan, the frame's figures) is asked for first, before the rest of the interface has loaded:
// the back end prepares it while the script arrives, and the page is drawn with whatever has
// come by then. The lists go first: the back end answers one call at a time, and asked for
// beside them the call plan and the figures held back the lists of 50,000 contacts by a
// third.
import { fetchFiguresAtStart } from "./app/frameFigures";
import { fetchCallPlansAtStart } from "./contacts/model/callPlansAtStart";
import { fetchListsAtStart } from "./contacts/model/listsAtStart";
import { holdUntilStartLoaded } from "./lib/startLoad";
import "./theme/theme.css";

const lists = fetchListsAtStart();
holdUntilStartLoaded(lists);
const askTheRest = () => {
  void fetchCallPlansAtStart();
  void fetchFiguresAtStart();
};
lists.then(askTheRest, askTheRest);
void import("./appRoot");
