#!/usr/bin/env bash
# Checks formatting and runs clang-tidy over the C++ sources and ESLint/tsc over the interface.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
git ls-files -z '*.cpp' '*.hpp' | xargs -0 -r clang-format --dry-run --Werror
git ls-files -z 'src/*.cpp' 'tools/*.cpp' | xargs -0 -r -n 8 -P 2 clang-tidy -p "$build" --quiet
npx tsc -p .
npm run --silent lint
