#!/usr/bin/env bash
# Runs every suite, even when an earlier one failed, and fails if any did.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
sanitize=${2:-$build/sanitize}
export QUORVEL_BUILD=$build
failed=()

run_suite() {
  local name=$1; shift
  echo "==== $name"
  if ! "$@"; then failed+=("$name"); fi
}

run_suite "C++ and desktop tests (ctest)" ctest --test-dir "$build" --output-on-failure -j 2
run_suite "interface unit tests (vitest)" npm run --silent test:unit
run_suite "browser end-to-end tests (playwright)" npm run --silent test:e2e
run_suite "C++ tests with address and undefined-behaviour sanitizers" \
  scripts/test-sanitize.sh "$sanitize" "$build/ui"
run_suite "format and lint (clang-format, clang-tidy, tsc, ESLint, Prettier)" \
  scripts/lint.sh "$build"

if [ "${#failed[@]}" -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "all suites passed"
