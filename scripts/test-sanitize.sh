#!/usr/bin/env bash
# Builds the C++ tests with AddressSanitizer and UndefinedBehaviorSanitizer in a build folder
# of their own (default build/sanitize) and runs them: any memory error, leak or undefined
# behaviour fails the test it happens in. The desktop program and its tests are left out:
# GTK and WebKit keep memory for the whole process by design, which the leak check would
# report as leaks of ours.
set -euo pipefail
cd "$(dirname "$0")/.."
sanitize=${1:-build/sanitize}
ui=${2:-build/ui}
jobs=${JOBS:-$(nproc)}

cmake -S . -B "$sanitize" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Debug \
  -DQUORVEL_SANITIZE=ON -DQUORVEL_WERROR=ON -DQUORVEL_DESKTOP=OFF -DQUORVEL_BENCH=OFF \
  -DQUORVEL_UI_DIST="$(realpath "$ui")"
cmake --build "$sanitize" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir "$sanitize" --output-on-failure -j 2
