#!/usr/bin/env bash
# A workbook imported in the real program the way a user does it: "Import", "Browse…", the
# desktop's own file chooser with the file's path typed in, the picked file read by the
# program where it lies (its bytes never cross from the page), the preview read from the
# screen, then the import button; "Import complete" shows and every practice and contact of the
# workbook is in the database.
# Usage: import_through_dialog_test.sh QUORVEL_CRM WORKBOOK [SCREENSHOT_DIR]
export QUORVEL_CRM=$1
WORKBOOK=$2
SHOT_DIR=${3:-}
# shellcheck source=tests/desktop/desktop_lib.sh
source "$(dirname "$0")/desktop_lib.sh"
[ -z "$SHOT_DIR" ] || mkdir -p "$SHOT_DIR"
make_home
trap remove_home EXIT
cp "$WORKBOOK" "$TEST_HOME/workbook.xlsx"

start_app
window=$(wait_for_window)
wait_for_answer get_contacts
xdotool windowactivate --sync "$window"
read -r x y < <(find_word "$window" Import import-page)
click_at "$x" "$y"
read -r x y < <(find_word "$window" "Browse..." import-pick)
click_at "$x" "$y"

chooser=$(wait_for_window "Select File")
xdotool windowactivate --sync "$chooser"
# Typing a path opens the chooser's location field; at a person's pace, as it fills in.
sleep 1
xdotool type --delay 50 "$TEST_HOME/workbook.xlsx"
sleep 1
xdotool key Return
wait_for_answer host.preview_chosen_file
find_word "$window" Pediatrician import-preview >/dev/null
! grep -q "call host.preview_workbook" "$APP_OUT" ||
  fail "the page sent the picked file's bytes instead of the program reading it: $(grep preview_ "$APP_OUT")"
# The import button is the lowest "practices" in the dialog, under the sheets and the total.
read -r x y < <(find_word "$window" practices import-preview lowest)
click_at "$x" "$y"
wait_for_answer host.import_preview
find_word "$window" complete import-done >/dev/null

stored=$(sqlite3 "$DB_FILE" "SELECT (SELECT COUNT(*) FROM practices) || ' ' || (SELECT COUNT(*) FROM contacts)")
echo "stored practices and contacts: $stored"
[ "$stored" = "20 41" ] || fail "expected the workbook's 20 practices and 41 contacts, found $stored"

close_window
wait_for_exit 15
[ "$EXIT_STATUS" = 0 ] || fail "closing the window ended the program with status $EXIT_STATUS"
echo "PASS"
