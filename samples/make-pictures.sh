#!/usr/bin/env bash
# Makes the two background pictures of the samples with ImageMagick:
#   paper.jpg  - a warm paper texture (soft plasma tint plus fine grain)
#   seasky.jpg - a blue sky with soft clouds
# The results are committed; run this again only to change them.
set -euo pipefail
cd "$(dirname "$0")"
convert -size 640x480 -seed 7 plasma:fractal -colorspace gray -blur 0x6 -auto-level -colorspace sRGB -type TrueColor \
  +level-colors '#eadfc6,#faf4e6' \
  \( -size 640x480 xc:gray50 -seed 3 +noise Random -colorspace gray -blur 0x0.7 \) \
  -compose softlight -composite -quality 88 paper.jpg
convert -size 640x480 gradient:'#2f6fc9-#c4e4ff' \
  \( -size 640x480 -seed 11 plasma:fractal -colorspace gray -blur 0x10 -level 50%,90% \) \
  -compose screen -composite -quality 88 seasky.jpg
