#!/usr/bin/env bash
# The window as one piece and no tooltip left over a dialog:
# - the menu bar is drawn in GTK's dark variant, like the dark page below it;
# - resting on "Add Contact" shows its tooltip (so tooltips are seen at all), but landing on
#   it and clicking at once opens the editor with no tooltip drawn over it.
# Usage: window_finish_test.sh QUORVEL_CRM [SCREENSHOT_DIR]
export QUORVEL_CRM=$1
SHOT_DIR=${2:-}
# shellcheck source=tests/desktop/desktop_lib.sh
source "$(dirname "$0")/desktop_lib.sh"
[ -z "$SHOT_DIR" ] || mkdir -p "$SHOT_DIR"
make_home
trap remove_home EXIT

# The tooltips on screen: GTK draws each as a small window of its own above the others.
tooltips() {
  local id info
  for id in $(xwininfo -root -children | awk '/^ +0x/ { print $1 }'); do
    info=$(xwininfo -id "$id" -all 2>/dev/null) || continue
    grep -q "Override Redirect State: yes" <<<"$info" || continue
    grep -q "Map State: IsViewable" <<<"$info" || continue
    # GTK keeps a 1 × 1 helper window mapped; a tooltip has room for its words.
    awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { exit !(w > 8 && h > 8) }' <<<"$info" &&
      echo "$id"
  done
}

start_app
window=$(wait_for_window)
wait_for_answer get_contacts
xdotool windowactivate --sync "$window"

# The menu bar is the window's top strip; with the dark variant it is nearly black.
read -r x y < <(find_word "$window" Add page)
brightness=$(convert "$TEST_HOME/screen.png" -crop "400x20+0+0" -colorspace Gray \
  -format "%[fx:mean]" info:)
echo "menu bar brightness: $brightness"
awk -v b="$brightness" 'BEGIN { exit !(b < 0.5) }' || fail "the menu bar is light over the dark page"

xdotool mousemove --sync "$x" "$y"
for _ in $(seq 30); do
  [ -n "$(tooltips)" ] && break
  sleep 0.1
done
[ -n "$(tooltips)" ] || fail "no tooltip appeared over Add Contact"
xdotool mousemove --sync 5 "$((y + 300))"
for _ in $(seq 30); do
  [ -z "$(tooltips)" ] && break
  sleep 0.1
done

# Landing and clicking in one go: the page's answer to the landing comes after the click.
xdotool mousemove --sync "$x" "$y" click 1
# The editor asks for the practices as it opens.
wait_for_answer get_practices
sleep 2
[ -z "$(tooltips)" ] || fail "a tooltip stayed over the dialog the click opened"
[ -z "$SHOT_DIR" ] || window_words "$window" editor-without-tooltip >/dev/null

close_window
wait_for_exit 15
[ "$EXIT_STATUS" = 0 ] || fail "closing the window ended the program with status $EXIT_STATUS"
echo "PASS"
