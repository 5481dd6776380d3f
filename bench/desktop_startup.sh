#!/usr/bin/env bash
# Desktop program start-up benchmark, run on a private display (tests/desktop/with_display.sh),
# timed from the screen as a user sees it (desktop-bench-frames: launch to the first frame
# identical to the one the start ends in):
# 1. launch -> the Contacts page complete (list, header figures, sidebar) with an empty
#    database (target: at most 1.15x) and with 5,000 practices and 50,000 contacts (at most
#    1.5x), against launch -> a bare WebKitGTK window's first paint of a static page;
# 2. the proportional set size of the program with its web and network processes 12 s after the
#    page was complete, once the web process has collected the start's garbage and handed the
#    freed pages back (its figure when the screen settled is printed beside): 50,000 contacts
#    against an empty database (at most 1.2x), in MEMORY_ROUNDS rounds of their own.
# Rounds alternate the starts, each on its own home that a first, uncounted round has warmed
# (as a user's, whose caches are there from earlier starts), with a fresh copy of its
# database; medians. Ends with status 1 when a target is missed.
# Usage: desktop_startup.sh BUILD_DIR [ROUNDS [MEMORY_ROUNDS]]
set -euo pipefail
build=$(cd "$1" && pwd)
rounds=${2:-7}
memory_rounds=${3:-3}
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-bench-desktop.XXXXXX")
trap 'rm -rf "$work"' EXIT

use_home() {
  export HOME="$work/home-$1"
  export XDG_DATA_HOME="$HOME/share" XDG_CONFIG_HOME="$HOME/config" XDG_CACHE_HOME="$HOME/cache"
  export XDG_RUNTIME_DIR="$HOME/runtime"
  mkdir -p "$XDG_CONFIG_HOME/gtk-4.0" "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME/com.quorvel.quorvelcrm"
  chmod 700 "$XDG_RUNTIME_DIR"
  # A blinking caret would change the screen for ever: the start would never settle.
  printf '[Settings]\ngtk-cursor-blink=false\n' >"$XDG_CONFIG_HOME/gtk-4.0/settings.ini"
}

# Starts the rest of the arguments under the frame watcher, which waits $1 seconds more for
# the memory to settle; sets COMPLETE (ms from launch), PSS and SETTLED_PSS (MiB).
watch_start() {
  local settle=$1 report
  shift
  report=$("$build/desktop-bench-frames" --settle "$settle" -- "$@" 2>/dev/null)
  COMPLETE=$(awk '$1 == "complete" { print $2 }' <<<"$report")
  PSS=$(awk '$1 == "pss_mib" { print $2 }' <<<"$report")
  SETTLED_PSS=$(awk '$1 == "settled_pss_mib" { print $2 }' <<<"$report")
  sleep 0.5 # let the web processes go before the next start
}

# start_program DATABASE SETTLE: the program on a fresh copy of $work/DATABASE.db.
start_program() {
  use_home "$1"
  cp "$work/$1.db" "$XDG_DATA_HOME/com.quorvel.quorvelcrm/quorvel.db"
  watch_start "$2" "$build/quorvel-crm"
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

load() { cut -d ' ' -f 1 /proc/loadavg; }

"$build/desktop-bench-seed" --empty "$work/empty.db" >/dev/null
"$build/desktop-bench-seed" "$work/contacts.db" >/dev/null
echo "== launch -> complete on the screen, $rounds rounds after one to warm up"
for kind in bare empty contacts; do : >"$work/$kind.ms" && : >"$work/$kind.pss"; done
for round in $(seq 0 "$rounds"); do
  use_home bare
  watch_start 0 "$build/desktop-bench-bare-webview"
  bare=$COMPLETE
  start_program empty 0
  empty=$COMPLETE
  start_program contacts 0
  contacts=$COMPLETE
  [ "$round" -gt 0 ] || continue
  printf 'round %d: bare web view %s ms; quorvel-crm empty %s ms, 50,000 contacts %s ms; load %s\n' \
    "$round" "$bare" "$empty" "$contacts" "$(load)"
  echo "$bare" >>"$work/bare.ms" && echo "$empty" >>"$work/empty.ms"
  echo "$contacts" >>"$work/contacts.ms"
done

echo "== memory once the page is complete, $memory_rounds rounds"
for round in $(seq "$memory_rounds"); do
  line="round $round:"
  for kind in empty contacts; do
    start_program "$kind" 12
    line="$line $kind ${PSS} MiB when the screen settled, ${SETTLED_PSS} MiB 12 s later;"
    echo "$SETTLED_PSS" >>"$work/$kind.pss"
  done
  echo "$line load $(load)"
done

missed=0
# Prints a ratio against its limit; remembers a miss.
judge() {
  local label=$1 figure=$2 floor=$3 limit=$4 unit=$5 count=$6
  local verdict
  verdict=$(awk -v a="$figure" -v b="$floor" -v l="$limit" 'BEGIN { print (a <= l * b) ? "ok" : "MISSED" }')
  awk -v t="$label" -v a="$figure" -v b="$floor" -v l="$limit" -v u="$unit" -v v="$verdict" \
    -v n="$count" -v load="$(load)" 'BEGIN {
      printf "desktop: %s: ratio %.2f (limit %.2f) %s  [medians of %d: %.0f %s against %.0f %s; load average %s]\n",
        t, a / b, l, v, n, a, u, b, u, load }'
  [ "$verdict" = ok ] || missed=1
}
bare=$(median <"$work/bare.ms")
judge "launch -> Contacts page complete, empty database, against a bare web view's first paint" \
  "$(median <"$work/empty.ms")" "$bare" 1.15 ms "$rounds"
judge "launch -> Contacts page complete, 50,000 contacts, against a bare web view's first paint" \
  "$(median <"$work/contacts.ms")" "$bare" 1.5 ms "$rounds"
judge "PSS of the program and its web processes, 50,000 contacts against an empty database, 12 s after the page was complete" \
  "$(median <"$work/contacts.pss")" "$(median <"$work/empty.pss")" 1.2 MiB "$memory_rounds"
exit "$missed"
