#!/usr/bin/env bash
# A first start on a fresh home, then a second start on the same data:
# - the first creates the data directory below missing parents and a database holding the
#   six default templates, shows the window "Quorvel CRM" with the application's icon at
#   1200 × 800 that cannot be made smaller than 900 × 600 but can grow, serves the page's
#   calls, and ends with status 0 when the window is closed;
# - the second changes no data; starting the program again meanwhile only brings its one
#   window forward (one connection to the database, ever); Quit (Ctrl+Q) ends it with
#   status 0.
# Usage: first_and_second_start_test.sh QUORVEL_CRM
export QUORVEL_CRM=$1
# shellcheck source=tests/desktop/desktop_lib.sh
source "$(dirname "$0")/desktop_lib.sh"
make_home
trap remove_home EXIT

[ ! -e "$TEST_HOME/not" ] || fail "the data home's parents exist before the first start"

start_app
window=$(wait_for_window)
wait_for_answer get_stats

[ -d "$DATA_DIR" ] || fail "data directory $DATA_DIR was not created"
[ -f "$DB_FILE" ] || fail "database $DB_FILE was not created"
templates=$(sqlite3 "$DB_FILE" "SELECT count(*) FROM templates")
[ "$templates" = 6 ] || fail "expected the 6 default templates, found $templates"

icon=$(xprop -id "$window" _NET_WM_ICON)
[[ "$icon" == *"Icon ("* ]] || fail "the window has no icon"

read -r width height < <(window_size "$window")
echo "initial window: ${width}x${height}"
[[ "$width" -eq 1200 && "$height" -eq 800 ]] || fail "initial size ${width}x${height}, expected 1200x800"

xdotool windowsize --sync "$window" 400 300 || true
sleep 0.5
read -r width height < <(window_size "$window")
echo "after asking for 400x300: ${width}x${height}"
[[ "$width" -ge 900 && "$height" -ge 600 ]] || fail "window shrank to ${width}x${height}"

xdotool windowsize --sync "$window" 1500 950 || true
sleep 0.5
read -r width height < <(window_size "$window")
echo "after asking for 1500x950: ${width}x${height}"
[[ "$width" -eq 1500 && "$height" -eq 950 ]] || fail "window did not grow to 1500x950"

close_window
wait_for_exit 15
[ "$EXIT_STATUS" = 0 ] || fail "closing the window ended the program with status $EXIT_STATUS"

before=$(database_dump "$DB_FILE")
files_before=$(cd "$DATA_DIR" && ls -A)

start_app
window=$(wait_for_window)
wait_for_answer get_stats
timeout 30 "$QUORVEL_CRM" >/dev/null 2>&1 || fail "starting a second time did not end with status 0"
windows=$(xdotool search --onlyvisible --name "^${WINDOW_TITLE}\$" | wc -l)
[ "$windows" = 1 ] || fail "$windows windows after starting a second time"
xdotool windowactivate --sync "$window"
xdotool key --clearmodifiers ctrl+q
wait_for_exit 15
[ "$EXIT_STATUS" = 0 ] || fail "Quit ended the program with status $EXIT_STATUS"

[ "$(database_dump "$DB_FILE")" = "$before" ] || fail "the second start changed the data"
[ "$(cd "$DATA_DIR" && ls -A)" = "$files_before" ] || fail "the second start changed the data directory's files"
echo "PASS"
