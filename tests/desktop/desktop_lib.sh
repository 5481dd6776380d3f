# shellcheck shell=bash disable=SC2034 # DB_FILE, EXIT_STATUS and the like are for the tests
# Helpers for the desktop tests: a throw-away home for each start of the real program,
# waiting for its window and its answered calls, and ending it the way a user does.
# Sourced by the test scripts; they run under with_display.sh.

set -euo pipefail

readonly WINDOW_TITLE="Quorvel CRM"
readonly APP_ID="com.quorvel.quorvelcrm"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A fresh home with the XDG folders inside it. The data home sits below folders that do
# not exist yet, so the first start has to create them.
make_home() {
  TEST_HOME=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-desktop.XXXXXX")
  export HOME="$TEST_HOME"
  export XDG_DATA_HOME="$TEST_HOME/not/yet/there/share"
  export XDG_CONFIG_HOME="$TEST_HOME/config"
  export XDG_CACHE_HOME="$TEST_HOME/cache"
  export XDG_STATE_HOME="$TEST_HOME/state"
  export XDG_RUNTIME_DIR="$TEST_HOME/runtime"
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  DATA_DIR="$XDG_DATA_HOME/$APP_ID"
  DB_FILE="$DATA_DIR/quorvel.db"
}

# The web processes may still be writing their caches for a moment after the program ended.
remove_home() {
  for _ in 1 2 3 4 5; do
    rm -rf "$TEST_HOME" 2>/dev/null && return 0
    sleep 1
  done
  rm -rf "$TEST_HOME"
}

# Starts the program in the background; its output goes to $APP_OUT and $APP_ERR. GLib
# shows the program's debug lines (one per call and answer) on standard output. Arguments,
# when given, are a program that runs it (such as setpriv).
start_app() {
  APP_OUT="$TEST_HOME/app.out"
  APP_ERR="$TEST_HOME/app.err"
  G_MESSAGES_DEBUG=quorvel "$@" "$QUORVEL_CRM" >"$APP_OUT" 2>"$APP_ERR" &
  APP_PID=$!
}

# Waits up to $1 seconds for the program to end and sets EXIT_STATUS to its status.
wait_for_exit() {
  local seconds=$1
  for _ in $(seq $((seconds * 10))); do
    if ! kill -0 "$APP_PID" 2>/dev/null; then
      EXIT_STATUS=0
      wait "$APP_PID" || EXIT_STATUS=$?
      return 0
    fi
    sleep 0.1
  done
  kill -9 "$APP_PID" 2>/dev/null || true
  wait "$APP_PID" 2>/dev/null || true
  fail "the program was still running after ${seconds}s"
}

# Prints the id of the program's visible window titled $1 (by default its main window) once
# it is mapped.
wait_for_window() {
  local title=${1:-$WINDOW_TITLE} id
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    kill -0 "$APP_PID" 2>/dev/null || fail "program ended before showing its window: $(cat "$APP_ERR")"
    sleep 0.1
  done
  fail "no window titled '$title' after 30s"
}

# The program's own question dialogs: its other windows of its title, beside main window $1.
prompt_windows() {
  xdotool search --onlyvisible --name "^${WINDOW_TITLE}\$" 2>/dev/null | grep -vx "$1" || true
}

# Prints the id of the program's question dialog over main window $1 once it is shown.
wait_for_prompt() {
  local id
  for _ in $(seq 300); do
    id=$(prompt_windows "$1" | head -n 1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    kill -0 "$APP_PID" 2>/dev/null || fail "program ended before asking"
    sleep 0.1
  done
  fail "no question was asked within 30s"
}

# Waits until main window $1 is again the program's only window.
wait_for_no_prompt() {
  for _ in $(seq 300); do
    [ -z "$(prompt_windows "$1")" ] && return 0
    sleep 0.1
  done
  fail "the question stayed on screen"
}

# Waits until the program has answered call $1 from the page.
wait_for_answer() {
  local name=$1
  for _ in $(seq 300); do
    grep -q "answered ${name}\$" "$APP_OUT" && return 0
    kill -0 "$APP_PID" 2>/dev/null || fail "program ended before answering $name"
    sleep 0.1
  done
  fail "the page's call $name was not answered within 30s"
}

# Closes the program's window the way its close button does (through the window manager).
close_window() {
  wmctrl -c "$WINDOW_TITLE" || fail "the window manager could not close the window"
}

# Prints "WIDTH HEIGHT" of window $1.
window_size() {
  xdotool getwindowgeometry "$1" | sed -n 's/^ *Geometry: \([0-9]*\)x\([0-9]*\)$/\1 \2/p'
}

# The database's whole content as SQL text, for comparing before and after.
database_dump() {
  sqlite3 "$1" .dump
}

# The words in window $1 as "X Y TEXT" lines (the centre of each word, in screen pixels),
# read by OCR. The web view draws with OpenGL, so only the root window's image holds what
# the user sees: the screenshot is of the screen, cut to the window. It is kept as
# $SHOT_DIR/$2.png when SHOT_DIR is set.
window_words() {
  local window=$1 shot="$TEST_HOME/screen.png" left top width height
  left=$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left X: *//p')
  top=$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left Y: *//p')
  read -r width height < <(window_size "$window")
  import -window root -crop "${width}x${height}+${left}+${top}" +repage "$shot"
  if [ -n "${SHOT_DIR:-}" ]; then cp "$shot" "$SHOT_DIR/$2.png"; fi
  # The page's light text on dark reads best grey, inverted and enlarged, with a margin
  # for the menu bar's words at the top edge. Automatic segmentation finds most words;
  # sparse-text segmentation those of menus and of rows with gaps: both are read.
  convert "$shot" -colorspace Gray -negate -resize 200% -bordercolor black -border 20 \
    "$TEST_HOME/ocr.png"
  OMP_THREAD_LIMIT=1 tesseract "$TEST_HOME/ocr.png" "$TEST_HOME/ocr-auto" --psm 3 tsv 2>/dev/null &
  OMP_THREAD_LIMIT=1 tesseract "$TEST_HOME/ocr.png" "$TEST_HOME/ocr-sparse" --psm 11 tsv 2>/dev/null
  wait $!
  cat "$TEST_HOME/ocr-auto.tsv" "$TEST_HOME/ocr-sparse.tsv" |
    awk -F'\t' -v left="$left" -v top="$top" '$1 == 5 && $12 != "" && $11 > 40 {
      printf "%d %d %s\n", left + ($7 + $9 / 2 - 20) / 2, top + ($8 + $10 / 2 - 20) / 2, $12 }'
}

# Waits up to 10 readings for word $2 to be in window $1 and prints "X Y" of where it is
# highest in the window, or lowest when $4 is "lowest". $3 names the screenshot.
find_word() {
  local window=$1 word=$2 shot=$3 order=-n found
  [ "${4:-highest}" = highest ] || order=-rn
  for _ in $(seq 10); do
    found=$(window_words "$window" "$shot" | awk -v word="$word" '$3 == word { print $2, $1 }' |
      sort $order | awk 'NR == 1 { print $2, $1 }')
    if [ -n "$found" ]; then
      echo "$found"
      return 0
    fi
    sleep 2
  done
  fail "'$word' did not appear in the window"
}

# Clicks the left button at screen position "X Y".
click_at() {
  xdotool mousemove --sync "$1" "$2" click 1
}
