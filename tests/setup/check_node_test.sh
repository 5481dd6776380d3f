#!/usr/bin/env bash
# scripts/check-node.sh against Node.js versions either side of the one package.json names:
# too old or missing fails with a message saying what to install; new enough passes quietly.
set -uo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
fake="$(mktemp -d)"
trap 'rm -rf "$fake"' EXIT

failures=0
check() {  # version printed by the fake node ("" for none), expected exit status
  local version="$1" expected="$2"
  if [ -n "$version" ]; then
    printf '#!/bin/sh\necho %s\n' "$version" > "$fake/node"
  else
    printf '#!/bin/sh\nexit 127\n' > "$fake/node"
  fi
  chmod +x "$fake/node"
  local output status
  output=$(PATH="$fake:$PATH" "$repo/scripts/check-node.sh" 2>&1)
  status=$?
  if [ "$status" -ne "$expected" ]; then
    echo "FAIL: node '$version' gave status $status, expected $expected: $output"
    failures=$((failures + 1))
  elif [ "$expected" -eq 0 ]; then
    if [ -n "$output" ]; then
      echo "FAIL: node '$version' passed but printed: $output"
      failures=$((failures + 1))
    fi
  elif ! grep -q "needs Node.js 20.19 or newer" <<<"$output" || ! grep -q "Debian 12" <<<"$output"; then
    echo "FAIL: node '$version': the message does not say what to install: $output"
    failures=$((failures + 1))
  fi
}

check v18.19.0 1   # Debian 12's own
check v20.18.3 1
check "" 1
check v20.19.0 0
check v22.12.0 0   # Debian 13's is 20.19
check v24.1.0 0

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "check-node: all versions judged as expected"
