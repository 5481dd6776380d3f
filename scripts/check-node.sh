#!/usr/bin/env bash
# Checks that the Node.js on PATH can build and test the interface: package.json names the
# oldest that can under "engines" (Vite, ESLint, jsdom and playwright-core need it). Says
# what to install when it cannot.
set -euo pipefail
cd "$(dirname "$0")/.."

required=$(sed -n 's/^ *"node": *">=\([0-9.]*\)".*/\1/p' package.json)
found=$(node --version 2>/dev/null | sed 's/^v//' || true)
oldest=$(printf '%s\n%s\n' "$required" "${found:-0}" | sort -V | head -n 1)
if [ -n "$found" ] && [ "$oldest" = "$required" ]; then
  exit 0
fi
cat >&2 <<MESSAGE
setup: the interface needs Node.js $required or newer; this machine has ${found:-no Node.js}.
setup: Debian 13's own nodejs package is new enough; Debian 12's (18) is not. Install
setup: Node.js $required or newer (for example NodeSource's node_22.x Debian packages or a
setup: release from nodejs.org) so that node and npm on PATH are that version, then run
setup: the command again.
MESSAGE
exit 1
