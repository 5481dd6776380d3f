#!/usr/bin/env bash
# Closing the window while an editor holds unsaved changes asks first, as Escape in the editor
# does: Cancel keeps the program and the editor, OK lets it close. The window's close button
# and Ctrl+Q ask alike; with nothing unsaved the window closes at once.
# Usage: close_guard_test.sh QUORVEL_CRM [SCREENSHOT_DIR]
export QUORVEL_CRM=$1
SHOT_DIR=${2:-}
# shellcheck source=tests/desktop/desktop_lib.sh
source "$(dirname "$0")/desktop_lib.sh"
[ -z "$SHOT_DIR" ] || mkdir -p "$SHOT_DIR"
make_home
trap remove_home EXIT

# The question comes in the program's own dialog; its words are read from the screen.
wait_for_question() {
  local prompt
  prompt=$(wait_for_prompt "$window")
  find_word "$prompt" Discard "$1" >/dev/null
  xdotool windowactivate --sync "$prompt"
}

start_app
window=$(wait_for_window)
wait_for_answer get_contacts
xdotool windowactivate --sync "$window"
# Ctrl+N opens the contact editor with its first name field focused; a typed name is a change.
# The name is typed once the editor is drawn, and the window is closed once the name is.
xdotool key --clearmodifiers ctrl+n
find_word "$window" CONTACT editor >/dev/null
xdotool type --delay 40 "Kimberly Ann"
find_word "$window" Kimberly typed >/dev/null

close_window
wait_for_question close-question
xdotool key Escape
wait_for_no_prompt "$window"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended although the question was cancelled"

xdotool key --clearmodifiers ctrl+q
wait_for_question quit-question
xdotool key Return
wait_for_exit 30
[ "$EXIT_STATUS" = 0 ] || fail "closing after OK ended the program with status $EXIT_STATUS"
echo "PASS"
