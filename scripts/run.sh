#!/usr/bin/env bash
# Starts the desktop program when there is a display, the dev host otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  if [ -x "$build/quorvel-crm" ]; then exec "$build/quorvel-crm"; fi
fi
echo "No display: starting the dev host on your database. Open the address below in a browser."
exec "$build/quorvel-devhost"
