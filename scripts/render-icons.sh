#!/usr/bin/env bash
# Renders the PNG sizes of the program icon from resources/linux/lodo.svg
# (needs rsvg-convert from librsvg2-bin). Run it after changing the drawing
# and commit the PNG files with it.
set -euo pipefail
cd "$(dirname "$0")/../resources/linux"
for size in 48 128 256; do
  rsvg-convert -w "$size" -h "$size" lodo.svg -o "lodo-$size.png"
done
