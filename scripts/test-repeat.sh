#!/usr/bin/env bash
# Runs the browser end-to-end suite and the desktop tests N times in a row and prints, for
# each run, which tests failed; exits non-zero when any run had a failure. A test that fails
# once in many runs is waiting for time instead of for the state it means.
# Usage: scripts/test-repeat.sh BUILD N
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-10}
export QUORVEL_BUILD=$build
mkdir -p test-output
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# The failing tests of node's TAP output as "file › test", leaving out the suites and files
# that failed only because a test inside them did.
tap_failures() {
  awk '
    /^ *not ok [0-9]+ - / { name = $0; sub(/^ *not ok [0-9]+ - /, "", name); where = ""; next }
    name != "" && /^ *location: / { where = $0; sub(/^ *location: .*\//, "", where); sub(/:.*/, "", where) }
    name != "" && /^ *failureType: / {
      if ($0 !~ /subtestsFailed/) print "e2e: " where " › " name
      name = ""
    }
  ' "$1"
}

# The failing tests of ctest's summary.
ctest_failures() {
  sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) (.*)$/desktop: \1/p' "$1"
}

node tests/e2e/browser-version.mjs || exit 1
failed_runs=0
for run in $(seq "$runs"); do
  started=$SECONDS
  node --test --test-concurrency=1 --test-reporter=tap tests/e2e/ >"$logs/e2e.tap" 2>&1
  e2e_status=$?
  ctest --test-dir "$build" -L desktop --output-on-failure >"$logs/desktop.log" 2>&1
  desktop_status=$?
  failures=$({ tap_failures "$logs/e2e.tap"; ctest_failures "$logs/desktop.log"; })
  # A suite that failed without naming a test (it did not start, say) still counts.
  if [ -z "$failures" ] && [ "$e2e_status" -ne 0 ]; then failures="e2e: the suite failed"; fi
  if [ -z "$failures" ] && [ "$desktop_status" -ne 0 ]; then failures="desktop: the suite failed"; fi
  if [ -n "$failures" ]; then
    failed_runs=$((failed_runs + 1))
    echo "run $run of $runs: failed ($((SECONDS - started)) s)"
    sed 's/^/  /' <<<"$failures"
    cp "$logs/e2e.tap" "test-output/repeat-$run-e2e.tap" 2>/dev/null
    cp "$logs/desktop.log" "test-output/repeat-$run-desktop.log" 2>/dev/null
  else
    echo "run $run of $runs: passed ($((SECONDS - started)) s)"
  fi
done

if [ "$failed_runs" -gt 0 ]; then
  echo "$failed_runs of $runs runs had failures (their logs are in test-output/repeat-*)"
  exit 1
fi
echo "all $runs runs passed"
