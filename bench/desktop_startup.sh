#!/usr/bin/env bash
# Desktop program benchmark, run on a private display (tests/desktop/with_display.sh):
# 1. cold start: from launch to the first command the loaded page has answered, beside a
#    bare WebKitGTK window loading an empty page (the floor), alternating, a fresh home
#    each time (the program's holding an existing, empty database, as at a usual start);
#    medians and their ratio (target: at most 1.3);
# 2. peak memory of the program and all its web processes with 50,000 contacts loaded.
# Ends with status 1 when the start misses its target.
# Usage: desktop_startup.sh BUILD_DIR [ROUNDS]
set -euo pipefail
build=$(cd "$1" && pwd)
rounds=${2:-7}
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-bench-desktop.XXXXXX")
trap 'rm -rf "$work"' EXIT

fresh_home() {
  export HOME="$work/home-$1"
  rm -rf "$HOME"
  export XDG_DATA_HOME="$HOME/share" XDG_CONFIG_HOME="$HOME/config" XDG_CACHE_HOME="$HOME/cache"
  export XDG_RUNTIME_DIR="$HOME/runtime"
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

# Starts "$@", waits for a line of its standard output containing $1 (shifted off) and
# leaves the process running as $PROGRAM_PID; sets ELAPSED to the seconds from launch to
# that line.
start_until() {
  local marker=$1 line start
  shift
  start=$EPOCHREALTIME
  coproc PROGRAM { exec "$@" 2>/dev/null; }
  while IFS= read -r -t 60 line <&"${PROGRAM[0]}"; do
    if [[ $line == *"$marker"* ]]; then
      ELAPSED=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }')
      return 0
    fi
  done
  echo "no '$marker' from $1 within 60s" >&2
  return 1
}

stop() {
  kill "$PROGRAM_PID" 2>/dev/null || true
  wait "$PROGRAM_PID" 2>/dev/null || true
  sleep 0.5 # let the web processes go before the next start
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "== cold start to the first answered call, $rounds rounds"
: >"$work/bare" && : >"$work/app"
database="$work/existing.db"
"$build/desktop-bench-seed" --empty "$database" >/dev/null
for round in $(seq "$rounds"); do
  fresh_home "bare-$round"
  start_until loaded "$build/desktop-bench-bare-webview"
  bare=$ELAPSED
  stop
  fresh_home "app-$round"
  mkdir -p "$XDG_DATA_HOME/com.quorvel.quorvelcrm"
  cp "$database" "$XDG_DATA_HOME/com.quorvel.quorvelcrm/quorvel.db"
  G_MESSAGES_DEBUG=quorvel start_until "answered " "$build/quorvel-crm"
  app=$ELAPSED
  stop
  echo "round $round: bare web view ${bare}s, quorvel-crm ${app}s"
  echo "$bare" >>"$work/bare"
  echo "$app" >>"$work/app"
done
bare=$(median <"$work/bare")
app=$(median <"$work/app")
awk -v a="$app" -v b="$bare" 'BEGIN {
  printf "median: bare web view %.3fs, quorvel-crm %.3fs, ratio %.2f (target <= 1.30)\n", b, a, a / b }'
start_met=$(awk -v a="$app" -v b="$bare" 'BEGIN { print (a <= 1.3 * b) ? "yes" : "no" }')

# Process $1 and every process below it.
process_tree() {
  local pid=$1 child
  echo "$pid"
  for child in $(ps -o pid= --ppid "$pid"); do process_tree "$child"; done
}

echo "== peak memory with 50,000 contacts loaded"
fresh_home memory
mkdir -p "$XDG_DATA_HOME/com.quorvel.quorvelcrm"
"$build/desktop-bench-seed" "$XDG_DATA_HOME/com.quorvel.quorvelcrm/quorvel.db"
G_MESSAGES_DEBUG=quorvel start_until "answered get_contacts" "$build/quorvel-crm"
echo "first page load answered after ${ELAPSED}s"
sleep 5 # the page renders what it loaded
total=0
for pid in $(process_tree "$PROGRAM_PID"); do
  peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$peak" ] || continue
  printf '  %-28s peak RSS %7d KiB\n' "$(cat "/proc/$pid/comm")" "$peak"
  total=$((total + peak))
done
echo "sum of peak RSS: $((total / 1024)) MiB"
stop
if [ "$start_met" != yes ]; then
  echo "MISSED: start-up ratio above 1.30"
  exit 1
fi
