#!/usr/bin/env bash
# Every sample chart written by rmcrender as SVG and as PNG: the SVG must be
# well-formed XML (xmllint), and rasterised by librsvg (rsvg-convert) it must look
# like the PNG: after a blur of a pixel, at most MAX_SHARE of the pixels may differ
# by more than a quarter. The same document without its texts must fail that
# comparison, so the tolerance lets no missing part through.
#   svg-samples.sh RMCRENDER.exe SAMPLES_DIR OUT_DIR
set -euo pipefail
render=$1 samples=$2 out=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# How the build starts its programs (NU_WINE_RUN from CTest; empty on Windows itself).
wine_run=${NU_WINE_RUN-"$here/../../scripts/wine-run.sh"}
run() { if [ -n "$wine_run" ]; then "$wine_run" "$@"; else "$@"; fi; }
MAX_SHARE=0.013
# ImageMagick's own convert (Debian's name for it first), not a wrapper earlier in PATH.
im_convert=$(command -v convert-im6.q16 || command -v convert)
mkdir -p "$out"

# The share of pixels that differ by more than 25 % after a blur, as a decimal.
far_share() {
  "$im_convert" "$1" -alpha off -blur 0x1 "$out/a.png"
  "$im_convert" "$2" -background white -alpha remove -alpha off -blur 0x1 "$out/b.png"
  local far size
  far=$(compare -metric AE -fuzz 25% "$out/a.png" "$out/b.png" null: 2>&1 || true)
  size=$(identify -format '%w*%h' "$out/a.png")
  awk -v f="${far%% *}" -v n="$((size))" 'BEGIN { printf "%.4f", f / n }'
}

status=0
for chart in "$samples"/*.rmc; do
  name=$(basename "$chart" .rmc)
  svg="$out/$name.svg" png="$out/$name.png"
  run "$render" "$chart" "$svg" >/dev/null
  run "$render" "$chart" "$png" >/dev/null
  xmllint --noout "$svg"
  rsvg-convert "$svg" -o "$out/$name.svg.png"
  share=$(far_share "$png" "$out/$name.svg.png")
  # A fault the comparison must see: the texts left out.
  sed -E 's#<text[^>]*>.*</text>##' "$svg" >"$out/$name.textless.svg"
  rsvg-convert "$out/$name.textless.svg" -o "$out/$name.textless.png"
  textless=$(far_share "$png" "$out/$name.textless.png")
  verdict=ok
  if awk -v s="$share" -v m="$MAX_SHARE" 'BEGIN { exit !(s > m) }'; then verdict="FAILED: differs"; status=1; fi
  if awk -v s="$textless" -v m="$MAX_SHARE" 'BEGIN { exit !(s <= m) }'; then
    verdict="FAILED: the comparison misses the texts"
    status=1
  fi
  echo "$name: $share of the pixels differ (without texts: $textless) - $verdict"
done
exit $status
