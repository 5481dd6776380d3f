#!/usr/bin/env bash
# Desktop program start-up benchmark, run on a private display (tests/desktop/with_display.sh),
# timed from the screen as a user sees it (desktop-bench-frames: launch to the first frame
# identical to the one the start ends in):
# 1. launch -> the Contacts page complete (list, header figures, sidebar) with an empty
#    database (target: at most 1.15x) and with 5,000 practices and 50,000 contacts (at most
#    1.5x), against launch -> a bare WebKitGTK window's first paint of a static page;
# 2. the proportional set size of the program with its web and network processes once the
#    page is complete: 50,000 contacts against an empty database (at most 1.2x).
# Rounds alternate the three starts, each on its own home that a first, uncounted round has
# warmed (as a user's, whose caches are there from earlier starts), with a fresh copy of its
# database; medians. Ends with status 1 when a target is missed.
# Usage: desktop_startup.sh BUILD_DIR [ROUNDS]
set -euo pipefail
build=$(cd "$1" && pwd)
rounds=${2:-7}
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

# Starts "$@" under the frame watcher; sets COMPLETE (ms from launch) and PSS (MiB).
watch_start() {
  local report
  report=$("$build/desktop-bench-frames" -- "$@" 2>/dev/null)
  COMPLETE=$(awk '$1 == "complete" { print $2 }' <<<"$report")
  PSS=$(awk '$1 == "pss_mib" { print $2 }' <<<"$report")
  sleep 0.5 # let the web processes go before the next start
}

start_program() {
  use_home "$1"
  cp "$work/$1.db" "$XDG_DATA_HOME/com.quorvel.quorvelcrm/quorvel.db"
  watch_start "$build/quorvel-crm"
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
  watch_start "$build/desktop-bench-bare-webview"
  bare=$COMPLETE
  start_program empty
  empty=$COMPLETE empty_pss=$PSS
  start_program contacts
  contacts=$COMPLETE contacts_pss=$PSS
  [ "$round" -gt 0 ] || continue
  printf 'round %d: bare web view %s ms; quorvel-crm empty %s ms (%s MiB), 50,000 contacts %s ms (%s MiB); load %s\n' \
    "$round" "$bare" "$empty" "$empty_pss" "$contacts" "$contacts_pss" "$(load)"
  echo "$bare" >>"$work/bare.ms"
  echo "$empty" >>"$work/empty.ms" && echo "$empty_pss" >>"$work/empty.pss"
  echo "$contacts" >>"$work/contacts.ms" && echo "$contacts_pss" >>"$work/contacts.pss"
done

missed=0
# Prints a ratio against its limit; remembers a miss.
judge() {
  local label=$1 figure=$2 floor=$3 limit=$4 unit=$5
  local verdict
  verdict=$(awk -v a="$figure" -v b="$floor" -v l="$limit" 'BEGIN { print (a <= l * b) ? "ok" : "MISSED" }')
  awk -v t="$label" -v a="$figure" -v b="$floor" -v l="$limit" -v u="$unit" -v v="$verdict" \
    -v n="$rounds" -v load="$(load)" 'BEGIN {
      printf "desktop: %s: ratio %.2f (limit %.2f) %s  [medians of %d: %.0f %s against %.0f %s; load average %s]\n",
        t, a / b, l, v, n, a, u, b, u, load }'
  [ "$verdict" = ok ] || missed=1
}
bare=$(median <"$work/bare.ms")
judge "launch -> Contacts page complete, empty database, against a bare web view's first paint" \
  "$(median <"$work/empty.ms")" "$bare" 1.15 ms
judge "launch -> Contacts page complete, 50,000 contacts, against a bare web view's first paint" \
  "$(median <"$work/contacts.ms")" "$bare" 1.5 ms
judge "PSS of the program and its web processes, 50,000 contacts against an empty database" \
  "$(median <"$work/contacts.pss")" "$(median <"$work/empty.pss")" 1.2 MiB
exit "$missed"
