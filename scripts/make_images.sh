#!/usr/bin/env bash
# Remakes the pictures delivered in resources/images with ImageMagick.
# Backgrounds are light and calm so text stays readable on them; the same
# seed gives the same pictures every run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/resources/images"
mkdir -p "$OUT"
command -v convert >/dev/null || { echo "ImageMagick (convert) is needed" >&2; exit 1; }

SERIF_BOLD=DejaVu-Serif-Bold
SANS=DejaVu-Sans
INK='#23415f'
JPEG=(-strip -interlace Plane -sampling-factor 4:2:0 -quality 82)

# A tileable paper texture: faint noise blurred across the tile's edges.
paper() { # colour size seed out
    convert -size "$2" xc:"$1" -seed "$3" -attenuate 0.35 +noise Gaussian \
        -virtual-pixel tile -blur 0x1.2 -modulate 100,60 "${JPEG[@]}" "$4"
}

# Page background, tiled behind every activity page.
paper '#fbf7ec' 256x256 11 "$OUT/pageback.jpg"

# Wizard backdrop, stretched over the whole screen.
convert -size 800x600 -define gradient:angle=160 gradient:'#eef5fb-#d9e8f3' \
    -seed 3 -attenuate 0.15 +noise Gaussian -blur 0x1 "${JPEG[@]}" "$OUT/webback1.jpg"

# Background of the wizard's screens.
convert -size 640x480 gradient:'#fdfcf6-#eaf2e6' \
    -seed 5 -attenuate 0.15 +noise Gaussian -blur 0x1 "${JPEG[@]}" "$OUT/webback2.jpg"

# Background of the options screen.
convert -size 640x480 -define gradient:angle=200 gradient:'#f7f3fb-#e6eef7' \
    -seed 9 -attenuate 0.15 +noise Gaussian -blur 0x1 "${JPEG[@]}" "$OUT/hvadback.jpg"

# Title picture: a calm ground kept in shape and cut to the screen's
# proportions (4:3 to 16:9); the title screen draws the program's name and
# the buttons on it itself, so nothing in the picture can be stretched.
convert -size 1600x900 -define gradient:angle=135 gradient:'#fffaf0-#dcebf5' \
    -seed 7 -attenuate 0.12 +noise Gaussian -blur 0x1 "${JPEG[@]}" "$OUT/qlmtitle.jpg"

# Splash picture shown while the program starts.
convert -size 480x320 -define gradient:angle=150 gradient:'#fffdf7-#d6e6f2' \
    -fill none -stroke '#9fbad0' -strokewidth 3 -draw "roundrectangle 10,10 469,309 18,18" \
    -stroke none -font "$SERIF_BOLD" -pointsize 64 -fill "$INK" -gravity center \
    -annotate +0-30 'Lexiquill' \
    -font "$SANS" -pointsize 20 -fill '#3f5f7d' -annotate +0+36 'Word activities for the web' \
    -pointsize 15 -fill '#5b7892' -annotate +0+100 'Starting...' \
    "${JPEG[@]}" "$OUT/hvsplash.jpg"

ls -l "$OUT"
