#!/usr/bin/env bash
# Runs every benchmark program of the build and the browser timing scripts; fails if any of them failed or missed a target.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
export QUORVEL_BUILD=$build
failed=()
shopt -s nullglob
programs=("$build"/quorvel-bench-*)
if [ "${#programs[@]}" -eq 0 ]; then
  echo "no benchmark programs in $build (configure with -DQUORVEL_BENCH=ON)"
  exit 1
fi
for program in "${programs[@]}"; do
  [ -x "$program" ] || continue
  echo "==== $(basename "$program")"
  if ! "$program"; then failed+=("$(basename "$program")"); fi
done
# Browser timings of the interface against the dev host.
for script in bench/browser/*.mjs; do
  echo "==== $script"
  if ! node "$script"; then failed+=("$script"); fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "FAILED or missed a target: ${failed[*]}"
  exit 1
fi
