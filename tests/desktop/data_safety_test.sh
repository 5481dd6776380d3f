#!/usr/bin/env bash
# The desktop program's part in keeping the data: the backup at start (none for an empty
# database, one once it holds a practice), File → Back Up Now and File → Find Duplicates…
# from the menu bar, and an export through the desktop's own save dialog into the user's
# documents folder.
# Usage: data_safety_test.sh QUORVEL_CRM [SCREENSHOT_DIR]
export QUORVEL_CRM=$1
SHOT_DIR=${2:-}
# shellcheck source=tests/desktop/desktop_lib.sh
source "$(dirname "$0")/desktop_lib.sh"
[ -z "$SHOT_DIR" ] || mkdir -p "$SHOT_DIR"
make_home
trap remove_home EXIT
mkdir -p "$HOME/Documents"
printf 'XDG_DOCUMENTS_DIR="%s/Documents"\n' "$HOME" >"$XDG_CONFIG_HOME/user-dirs.dirs"

backups() {
  find "$DATA_DIR/backups" -name 'quorvel-*.db' 2>/dev/null | sort
}

# An empty database is not backed up.
start_app
wait_for_window >/dev/null
wait_for_answer host.back_up_if_due
[ -z "$(backups)" ] || fail "an empty database was backed up: $(backups)"
close_window
wait_for_exit 30

# Once it holds a practice, the next start backs it up.
sqlite3 "$DB_FILE" "INSERT INTO practices (name, city) VALUES ('Acme Pediatrics', 'Rye');"
start_app
window=$(wait_for_window)
wait_for_answer host.back_up_if_due
[ "$(backups | wc -l)" = 1 ] || fail "expected one backup at start, found: $(backups)"
[ "$(sqlite3 "$(backups)" 'SELECT name FROM practices')" = "Acme Pediatrics" ] ||
  fail "the backup does not hold the practice"

# File → Back Up Now, as the menu bar activates it.
gdbus call --session --dest "$APP_ID" --object-path /com/quorvel/quorvelcrm/window/1 \
  --method org.gtk.Actions.Activate back-up-now '[]' '{}' >/dev/null ||
  fail "the window has no back-up-now action"
wait_for_answer host.back_up_now
[ "$(backups | wc -l)" = 2 ] || fail "Back Up Now made no second backup: $(backups)"

# File → Find Duplicates… opens the finder, which asks for the groups; Escape closes it.
gdbus call --session --dest "$APP_ID" --object-path /com/quorvel/quorvelcrm/window/1 \
  --method org.gtk.Actions.Activate find-duplicates '[]' '{}' >/dev/null ||
  fail "the window has no find-duplicates action"
wait_for_answer find_duplicates
xdotool windowactivate --sync "$window" key --clearmodifiers Escape

# Export → Workbook: the save dialog opens in the documents folder with the file named;
# Enter saves there.
read -r x y < <(find_word "$window" Export export-button)
click_at "$x" "$y"
read -r x y < <(find_word "$window" Workbook export-menu)
click_at "$x" "$y"
dialog=$(wait_for_window "Export Contacts")
# The dialog draws a moment after it is mapped.
[ -z "$SHOT_DIR" ] || { sleep 2; import -window root "$SHOT_DIR/export-save-dialog.png"; }
xdotool windowactivate --sync "$dialog" key --clearmodifiers Return
wait_for_answer host.export_workbook
exported="$HOME/Documents/Quorvel contacts $(date +%F).xlsx"
[ -f "$exported" ] || fail "no workbook at $exported: $(ls -a "$HOME/Documents")"
[ "$(head -c 2 "$exported")" = PK ] || fail "$exported is not a workbook"
[ "$(find "$HOME/Documents" -name '*.partial' | wc -l)" = 0 ] || fail "a temporary file was left"
grep -q "answered host.export_workbook" "$APP_OUT"

close_window
wait_for_exit 30
echo "PASS"
