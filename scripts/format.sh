#!/usr/bin/env bash
# Formats the C++ sources with .clang-format and the interface with Prettier.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.hpp' | xargs -0 -r clang-format -i
npx prettier --write --log-level warn ui tests/e2e bench
