#!/usr/bin/env bash
# Runs a command the way the program meets a desktop: a private X server (Xvfb), a window
# manager that honours size hints and closes windows politely (openbox), and a D-Bus
# session. Everything started here ends with the command; its status is the result.
set -euo pipefail

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -f "$display_file"' EXIT
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n 1 "$display_file")"
export DISPLAY

# shellcheck disable=SC2016 # expanded by the inner shell
dbus-run-session -- bash -c '
  # On a loaded machine openbox can take long to come up, or give up early: wait a
  # minute, and start it again if it has ended.
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 600); do
    wmctrl -m >/dev/null 2>&1 && break
    if ! kill -0 "$wm_pid" 2>/dev/null; then
      openbox --sm-disable >/dev/null 2>&1 &
      wm_pid=$!
    fi
    sleep 0.1
  done
  wmctrl -m >/dev/null 2>&1 || { echo "the window manager did not start" >&2; exit 1; }
  status=0
  "$@" || status=$?
  kill "$wm_pid" 2>/dev/null
  exit "$status"
' with_display "$@"
