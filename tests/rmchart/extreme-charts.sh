#!/usr/bin/env bash
# Renders the table of degenerate and extreme charts (tests/rmchart/data/extreme/*.rmc,
# or the chart files given after OUT) with rmcrender: each at 96 and 144 DPI as PNG and
# as SVG, checks every output with an independent decoder (ImageMagick's identify for
# the PNGs, xmllint and rsvg-convert for the SVGs) and puts the 96-DPI pictures of all
# of them side by side in OUT/montage.png to look at.
#   tests/rmchart/extreme-charts.sh [OUT [CHART.rmc...]]
# RMCRENDER names another rmcrender.exe (default: build/win32/tools/rmcrender.exe).
# Run by hand it starts Wine in the project's prefix (and an Xvfb of its own when
# DISPLAY is unset); under CTest, NU_WINE_RUN names how the build starts its programs.
# Exit status 1 when a chart fails to render or an output does not decode.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$ROOT/build/extreme-charts}
shift || true
charts=("$@")
[ ${#charts[@]} -gt 0 ] || charts=("$ROOT"/tests/rmchart/data/extreme/*.rmc)
render=${RMCRENDER:-$ROOT/build/win32/tools/rmcrender.exe}
[ -f "$render" ] || { echo "no $render: build the win32 preset first" >&2; exit 1; }
mkdir -p "$out"
if [ -n "${NU_WINE_RUN+set}" ]; then
  run() { if [ -n "$NU_WINE_RUN" ]; then "$NU_WINE_RUN" "$@"; else "$@"; fi; }
else
  source "$ROOT/scripts/common.sh"
  nu_ensure_display
  nu_ensure_wine
  run() { wine "$@"; }
fi
failed=0
# Wine maps a Unix path of the program's arguments to drive Z:.
for chart in "${charts[@]}"; do
  name=$(basename "$chart" .rmc)
  for dpi in 96 144; do
    png=$out/$name-$dpi.png
    if ! run "$render" "$chart" "$png" --dpi=$dpi >"$out/$name.log" 2>&1; then
      echo "FAILED to render $name at $dpi DPI: $(tail -3 "$out/$name.log")" >&2
      failed=1
      continue
    fi
    identify -regard-warnings "$png" >/dev/null 2>&1 || { echo "BAD PNG $png" >&2; failed=1; }
  done
  svg=$out/$name.svg
  if run "$render" "$chart" "$svg" >"$out/$name.log" 2>&1; then
    xmllint --noout "$svg" && rsvg-convert "$svg" -o "$out/$name.svg.png" 2>/dev/null ||
      { echo "BAD SVG $svg" >&2; failed=1; }
  else
    echo "FAILED to write $name.svg: $(tail -3 "$out/$name.log")" >&2
    failed=1
  fi
done
[ -n "${NU_WINE_RUN+set}" ] || WINEPREFIX=$NU_WINEPREFIX wineserver -k || true
shopt -s nullglob
pictures=("$out"/*-96.png)
if [ ${#pictures[@]} -gt 0 ]; then
  montage -font DejaVu-Sans -label '%t' -pointsize 11 -geometry '+6+6' -tile 4x "${pictures[@]}" "$out/montage.png"
fi
echo "${#charts[@]} charts, pictures in $out"
exit $failed
