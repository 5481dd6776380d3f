#!/usr/bin/env bash
# Renders the PNG sizes of the application icon from its SVG (rsvg-convert, package librsvg2-bin).
# Run after editing the SVG and commit the PNGs with it.
set -euo pipefail
cd "$(dirname "$0")"
for size in 32 128 256; do
  rsvg-convert -w "$size" -h "$size" com.quorvel.quorvelcrm.svg -o "com.quorvel.quorvelcrm-$size.png"
done
