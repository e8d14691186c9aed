#!/usr/bin/env bash
# Draws the program's icon (a small bar chart on a rounded tile) and packs it
# in the sizes Windows uses into nbic.ico. Needs ImageMagick; the result is
# committed, so the build does not run this.
set -euo pipefail
cd "$(dirname "$0")"
convert -size 256x256 xc:none \
  -fill '#2F5D8A' -draw 'roundrectangle 8,8 247,247 36,36' \
  -fill '#F4F1E8' -draw 'roundrectangle 28,28 227,227 20,20' \
  -stroke '#8A8F98' -strokewidth 4 -draw 'line 52,204 212,204' -draw 'line 52,48 52,204' \
  -stroke none \
  -fill '#F8DD47' -draw 'rectangle 64,60 196,88' \
  -fill '#E8743B' -draw 'rectangle 64,102 160,130' \
  -fill '#19A979' -draw 'rectangle 64,144 212,172' \
  -fill '#5899DA' -draw 'rectangle 64,186 120,198' \
  icon-256.png
convert icon-256.png -define icon:auto-resize=256,48,32,24,16 nbic.ico
rm icon-256.png
