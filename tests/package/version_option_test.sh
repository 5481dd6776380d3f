#!/usr/bin/env bash
# `quorvel-crm --version` prints "Quorvel CRM <version>" and ends with status 0 without
# opening a window: with no display to open, a window would end it with status 101.
# Usage: version_option_test.sh QUORVEL_CRM VERSION
set -euo pipefail
program=$1 version=$2
status=0
output=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version 2>&1) || status=$?
[ "$status" = 0 ] || { echo "FAIL: --version ended with status $status: $output" >&2; exit 1; }
[ "$output" = "Quorvel CRM $version" ] || { echo "FAIL: --version printed '$output'" >&2; exit 1; }
echo "PASS"
