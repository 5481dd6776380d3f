#!/usr/bin/env bash
# The package unpacked into a throw-away root where `apt install` would put its files, and its
# program started from there on a fresh home, the way the applications menu starts it:
# --version answers without a display; the window appears and the database is created; Help >
# About Quorvel CRM opens from the keyboard and closes with Escape; Ctrl+Q ends the program
# with status 0.
# Usage: install_test.sh PACKAGE VERSION   (under tests/desktop/with_display.sh)
package=$1 version=$2
here=$(dirname "$0")
# shellcheck source=tests/desktop/desktop_lib.sh
source "$here/../desktop/desktop_lib.sh"
make_home
trap remove_home EXIT
root="$TEST_HOME/root"
dpkg-deb -x "$package" "$root"
export QUORVEL_CRM="$root/usr/bin/quorvel-crm"
# The unpacked data folders come first, as the installed ones would be found.
export XDG_DATA_DIRS="$root/usr/share:/usr/local/share:/usr/share"

"$here/version_option_test.sh" "$QUORVEL_CRM" "$version" || fail "the installed program's --version"

start_app
window=$(wait_for_window)
wait_for_answer get_stats
[ -f "$DB_FILE" ] || fail "database $DB_FILE was not created"
templates=$(sqlite3 "$DB_FILE" "SELECT count(*) FROM templates")
[ "$templates" = 6 ] || fail "expected the 6 default templates, found $templates"

# Waits up to $1 seconds for the About window and prints its id.
about_window() {
  local id
  for _ in $(seq $(($1 * 10))); do
    id=$(xdotool search --onlyvisible --name "^About Quorvel CRM\$" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# F10 selects File in the menu bar; each Right opens the next menu (Edit, View, Help); Help's
# first item is About. F10 reaches GTK only after the web view's process has declined it, so on
# a busy machine the arrows can get there first: the user would press again, and so does the
# test.
for call in get_practices get_contacts get_templates; do wait_for_answer "$call"; done
about=
for attempt in 1 2 3; do
  xdotool windowactivate --sync "$window"
  for key in Escape F10 Right Right Right Return; do
    xdotool key --clearmodifiers "$key"
    sleep 1
  done
  if about=$(about_window 10); then
    echo "Help > About Quorvel CRM opened at attempt $attempt"
    break
  fi
done
[ -n "$about" ] || fail "Help > About Quorvel CRM did not open its window"
xdotool key --clearmodifiers Escape
for _ in $(seq 100); do
  xdotool search --onlyvisible --name "^About Quorvel CRM\$" >/dev/null 2>&1 || break
  sleep 0.1
done
! xdotool search --onlyvisible --name "^About Quorvel CRM\$" >/dev/null 2>&1 ||
  fail "Escape did not close the About window ($about)"

xdotool windowactivate --sync "$window"
xdotool key --clearmodifiers ctrl+q
wait_for_exit 15
[ "$EXIT_STATUS" = 0 ] || fail "Quit ended the program with status $EXIT_STATUS"
echo "PASS"
