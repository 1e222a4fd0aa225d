#!/usr/bin/env bash
# Renders the program icon's PNG sizes from data/desktop/quorvane.svg into the
# hicolor layout that the install copies. 64 x 64 is the window icon in
# data/Data, drawn pixel by pixel, and is installed as it is. Needs rsvg-convert
# (Debian's librsvg2-bin); the PNGs are kept in the repository, so building
# does not.
set -euo pipefail
cd "$(dirname "$0")/.."
svg=data/desktop/quorvane.svg
for size in 16 22 24 32 48 128 256 512; do
  dir=data/desktop/hicolor/${size}x${size}/apps
  mkdir -p "$dir"
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$dir/org.quorvane.Quorvane.png"
done
