#!/usr/bin/env bash
# Fuzzes the workbook reader: builds its libFuzzer target with clang and the address and
# undefined-behaviour sanitizers in build-fuzz, then runs it for a while.
#   scripts/fuzz.sh [seconds] [more libFuzzer options]   (default $FUZZ_SECONDS, else 600;
#   so `make fuzz FUZZ_SECONDS=60` works too)
# New inputs go to build-fuzz/corpus; crashes, leaks and slow inputs to build-fuzz/artifacts.
# The seeds in fuzz/corpus/workbook and tests/fixtures are only read. `make test` replays
# them with an ordinary build; copy an input there to keep it as a regression case.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-${FUZZ_SECONDS:-600}}
shift || true
build=${FUZZ_BUILD:-build-fuzz}
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

cmake -S . -B "$build" -G "Unix Makefiles" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DQUORVEL_FUZZ=ON -DQUORVEL_TESTS=OFF -DQUORVEL_BENCH=OFF -DQUORVEL_DESKTOP=OFF >/dev/null
cmake --build "$build" --target quorvel-fuzz-workbook -j "${JOBS:-2}"

mkdir -p "$build/corpus" "$build/artifacts"
exec "$build/quorvel-fuzz-workbook" "$build/corpus" fuzz/corpus/workbook tests/fixtures \
  -dict=fuzz/workbook.dict -max_total_time="$seconds" -max_len=65536 -timeout=25 \
  -rss_limit_mb=4096 -artifact_prefix="$build/artifacts/" -print_final_stats=1 "$@"
