#!/usr/bin/env bash
# Desktop page benchmark, run on a private display (tests/desktop/with_display.sh), each part
# in a fresh process with a fresh home and database:
# 1. a workbook of 10 sheets x 10,000 rows (the browser import benchmark's own): file chosen ->
#    preview shown, against the reader's own time on the same bytes (target: at most 2x);
# 2. 50 workbook reads through the same dialog, alternating between that workbook and its first
#    3 sheets: the program's resident size after the last against after the first (at most
#    1.3x);
# 3. 200,000 contacts read by the page: the program's resident size after the read against
#    before it (target: at most 1.3x).
# Ends with status 1 when a target is missed.
# Usage: desktop_page_bench.sh BUILD_DIR [ROUNDS]
set -euo pipefail
build=$(cd "$1" && pwd)
rounds=${2:-5}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-bench-desktop-page.XXXXXX")
trap 'rm -rf "$work"' EXIT

fresh_home() {
  export HOME="$work/home-$1"
  export XDG_DATA_HOME="$HOME/share" XDG_CONFIG_HOME="$HOME/config" XDG_CACHE_HOME="$HOME/cache"
  export XDG_RUNTIME_DIR="$HOME/runtime"
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

missed=0
echo "== workbook: file chosen -> preview, $rounds rounds"
node "$source_dir/bench/desktop-bench-data.mjs" workbook "$work/import.xlsx"
fresh_home workbook
"$build/desktop-bench-page" workbook "$work/workbook.db" "$work/import.xlsx" "$rounds" || missed=1

echo "== memory: 50 workbook reads, alternating"
node "$source_dir/bench/desktop-bench-data.mjs" workbook "$work/import-3-sheets.xlsx" 3
fresh_home reads
"$build/desktop-bench-page" reads "$work/reads.db" "$work/import.xlsx" "$work/import-3-sheets.xlsx" 50 ||
  missed=1

echo "== memory: the page reads 200,000 contacts"
node "$source_dir/bench/desktop-bench-data.mjs" contacts-sql >"$work/contacts.sql"
fresh_home memory
"$build/desktop-bench-page" memory "$work/memory.db" "$work/contacts.sql" || missed=1
exit "$missed"
