#!/usr/bin/env bash
# Start-up failures: each ends the program with status 101 and one line on standard error
# naming the step and the cause, and leaves what was there untouched.
# Usage: startup_failure_test.sh QUORVEL_CRM
export QUORVEL_CRM=$1
# shellcheck source=tests/desktop/desktop_lib.sh
source "$(dirname "$0")/desktop_lib.sh"

# Each case prepares the data home, then names the message standard error must begin with
# and, where it is known, the cause that must follow it.
data_dir_is_a_file() {
  mkdir -p "$XDG_DATA_HOME"
  echo "not a folder" >"$DATA_DIR"
  EXPECTED="failed to create app data dir: "
}
database_is_a_text_file() {
  mkdir -p "$DATA_DIR"
  printf 'practice list, do not delete\n%.0s' $(seq 200) >"$DB_FILE"
  EXPECTED="failed to initialize database: "
}
database_is_a_folder() {
  mkdir -p "$DB_FILE"
  EXPECTED="failed to open database: "
}
# Root may write to any file whatever its permission bits; without that power the program
# meets a read-only file as it does under a user's account.
database_is_read_only() {
  mkdir -p "$DATA_DIR"
  sqlite3 "$DB_FILE" "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('kept');"
  chmod 444 "$DB_FILE"
  if [ "$(id -u)" = 0 ]; then LAUNCHER=(setpriv --bounding-set=-dac_override --); fi
  EXPECTED="failed to initialize database: the database file is read-only: "
  CAUSE=$DB_FILE
}
# One of the notes' pages overwritten, as a failing disk or a partial copy would leave it; its
# one "backup" is a copy of those notes, which the program cannot restore.
database_is_damaged() {
  mkdir -p "$DATA_DIR"
  sqlite3 "$DB_FILE" "PRAGMA page_size=4096; CREATE TABLE notes (text TEXT);
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
    INSERT INTO notes SELECT printf('note %05d of some length', i) FROM n;"
  mkdir -p "$DATA_DIR/backups"
  cp "$DB_FILE" "$DATA_DIR/backups/quorvel-20261214-090000.db"
  head -c 4096 /dev/zero | tr '\0' 'Z' | dd of="$DB_FILE" bs=4096 seek=3 conv=notrunc status=none
  EXPECTED="failed to initialize database: the database file is damaged: "
  CAUSE="$DB_FILE (none of the backups in $DATA_DIR/backups can be used)"
}

# Names, kinds and contents of everything at the data directory's path.
data_snapshot() {
  find "$DATA_DIR" -printf '%p %y %s\n' | sort
  find "$DATA_DIR" -type f -exec sha256sum {} + | sort
}

for case in data_dir_is_a_file database_is_a_text_file database_is_a_folder \
  database_is_read_only database_is_damaged; do
  make_home
  LAUNCHER=()
  CAUSE=""
  "$case"
  snapshot=$(data_snapshot)
  start_app "${LAUNCHER[@]}"
  wait_for_exit 30
  [ "$EXIT_STATUS" = 101 ] || fail "$case: status $EXIT_STATUS, expected 101"
  message=$(grep -v -e '^dbus-daemon' -e '^\*\*' -e '^$' -e '^(' "$APP_ERR" | grep -m 1 -F "$EXPECTED" || true)
  [ -n "$message" ] || fail "$case: no line starting '$EXPECTED' on standard error: $(cat "$APP_ERR")"
  [[ "$message" == "$EXPECTED"?* ]] || fail "$case: '$message' lacks the cause after '$EXPECTED'"
  [ -z "$CAUSE" ] || [ "$message" = "$EXPECTED$CAUSE" ] || fail "$case: '$message', expected '$EXPECTED$CAUSE'"
  [ "$(data_snapshot)" = "$snapshot" ] || fail "$case: the failed start changed what was at the data directory"
  echo "$case: $message"
  remove_home
done
echo "PASS"
