#!/usr/bin/env bash
# Every sample chart written by rmcrender in every raster format, each file read by
# another decoder (ImageMagick's identify and compare): it must be a picture of its
# format at the chart's size, and show the PNG's pixels: BMP and TIFF exactly, GIF
# (256 colours) and JPEG (lossy) within a small share of pixels that differ by more
# than a tenth (a quarter for JPEG, whose chroma is at half resolution).
#   image-formats.sh RMCRENDER.exe SAMPLES_DIR OUT_DIR
set -euo pipefail
render=$1 samples=$2 out=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wine_run=${NU_WINE_RUN-"$here/../../scripts/wine-run.sh"}
run() { if [ -n "$wine_run" ]; then "$wine_run" "$@"; else "$@"; fi; }
mkdir -p "$out"
# extension, the formats identify may name, how far a pixel may be off, the largest share
# of pixels further off
formats="bmp:BMP|BMP3:10:0 tif:TIFF:10:0 gif:GIF:10:0.002 jpg:JPEG:25:0.005"
status=0
for chart in "$samples"/*.rmc; do
  name=$(basename "$chart" .rmc)
  png="$out/$name.png"
  run "$render" "$chart" "$png" >/dev/null
  size=$(identify -format '%wx%h' "$png")
  for f in $formats; do
    IFS=: read -r ext kinds fuzz share <<<"$f"
    file="$out/$name.$ext"
    rm -f "$file"
    verdict=ok
    if ! run "$render" "$chart" "$file" >/dev/null; then
      verdict="FAILED: rmcrender failed"
    elif ! got=$(identify -format '%m %wx%h' "$file" 2>&1) || ! [[ "$got" =~ ^($kinds)\ $size$ ]]; then
      verdict="FAILED: identify says '$got', not '$kinds $size'"
    else
      far=$(compare -metric AE -fuzz "$fuzz%" "$png" "$file" null: 2>&1 || true)
      n=$(identify -format '%w*%h' "$png")
      if ! awk -v f="${far%% *}" -v n="$((n))" -v m="$share" 'BEGIN { exit !(f / n <= m) }'; then
        verdict="FAILED: $far pixels differ from the PNG"
      fi
    fi
    [ "$verdict" = ok ] || status=1
    echo "$name.$ext: $verdict"
  done
done
exit $status
