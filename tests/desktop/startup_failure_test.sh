#!/usr/bin/env bash
# Start-up failures: each ends the program with status 101 and one line on standard error
# naming the step and the cause, and leaves what was there untouched.
# Usage: startup_failure_test.sh QUORVEL_CRM
export QUORVEL_CRM=$1
# shellcheck source=tests/desktop/desktop_lib.sh
source "$(dirname "$0")/desktop_lib.sh"

# Each case prepares the data home, then names the message standard error must begin with.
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

# Names, kinds and contents of everything at the data directory's path.
data_snapshot() {
  find "$DATA_DIR" -printf '%p %y %s\n' | sort
  find "$DATA_DIR" -type f -exec sha256sum {} + | sort
}

for case in data_dir_is_a_file database_is_a_text_file database_is_a_folder; do
  make_home
  "$case"
  snapshot=$(data_snapshot)
  start_app
  wait_for_exit 30
  [ "$EXIT_STATUS" = 101 ] || fail "$case: status $EXIT_STATUS, expected 101"
  message=$(grep -v -e '^dbus-daemon' -e '^\*\*' -e '^$' -e '^(' "$APP_ERR" | grep -m 1 -F "$EXPECTED" || true)
  [ -n "$message" ] || fail "$case: no line starting '$EXPECTED' on standard error: $(cat "$APP_ERR")"
  [[ "$message" == "$EXPECTED"?* ]] || fail "$case: '$message' lacks the cause after '$EXPECTED'"
  [ "$(data_snapshot)" = "$snapshot" ] || fail "$case: the failed start changed what was at the data directory"
  echo "$case: $message"
  remove_home
done
echo "PASS"
