#!/usr/bin/env bash
# Renders the program's icon, packaging/icons/lexiquill.svg, into the PNG
# sizes the desktop's icon theme and the window icon use (librsvg's
# rsvg-convert). Run it again after changing the drawing.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SRC="$ROOT/packaging/icons/lexiquill.svg"
OUT="$ROOT/packaging/icons"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert (librsvg2-bin) is needed" >&2; exit 1; }

for size in 16 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --keep-aspect-ratio "$SRC" -o "$OUT/$size.png"
done
ls -l "$OUT"
