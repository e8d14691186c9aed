#!/usr/bin/env bash
# The 32- and the 64-bit library draw the same chart: each chart file is written as
# SVG by the 32-bit rmcrender and by the 64-bit one, and the two documents must be the
# same bytes (every shape's coordinates and every label's text). The files named after
# --pixels are written as PNG too and must have the same pixels (they hold no bold
# text, which Wine's 32- and 64-bit GDI+ lay out a fraction of a pixel apart).
#   widths-agree.sh RMCRENDER32.exe RMCRENDER64.exe OUT_DIR CHART... [--pixels CHART...]
# Exits 77 (skipped) when the 32-bit rmcrender is not built.
set -euo pipefail
render32=$1 render64=$2 out=$3
shift 3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[ -f "$render32" ] || { echo "no 32-bit rmcrender at $render32: skipped"; exit 77; }
# How the builds start their programs (empty on Windows itself, where both run).
run32=${NU_WINE_RUN32-"$here/../../scripts/wine-run.sh"}
run64=${NU_WINE_RUN-"$here/../../scripts/wine-run64.sh"}
run() { local w=$1; shift; if [ -n "$w" ]; then "$w" "$@"; else "$@"; fi; }
mkdir -p "$out"
status=0 pixels=0
for chart in "$@"; do
  if [ "$chart" = --pixels ]; then pixels=1; continue; fi
  name=$(basename "$chart" .rmc)
  formats=svg
  [ $pixels = 1 ] && formats="svg png"
  for f in $formats; do
    run "$run32" "$render32" "$chart" "$out/$name.32.$f" >/dev/null
    run "$run64" "$render64" "$chart" "$out/$name.64.$f" >/dev/null
  done
  verdict=ok
  cmp -s "$out/$name.32.svg" "$out/$name.64.svg" || { verdict="FAILED: the SVG documents differ"; status=1; }
  if [ $pixels = 1 ]; then
    differ=$(compare -metric AE "$out/$name.32.png" "$out/$name.64.png" null: 2>&1 || true)
    [ "${differ%% *}" = 0 ] || { verdict="FAILED: $differ pixels differ"; status=1; }
  fi
  echo "$name: $verdict"
done
exit $status
