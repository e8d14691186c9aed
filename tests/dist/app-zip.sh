#!/usr/bin/env bash
# The application zip as a Windows user gets it: unpacked, it holds the program
# with its library, samples, documents and licence; its texts have CR LF line
# ends; the unpacked rmcrender draws a sample with the unpacked DLL.
#   app-zip.sh chartdemo-<version>.zip EMULATOR
set -euo pipefail
zip=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") emulator=$2
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
dir=$work/$(basename "$zip" .zip)
for f in chartdemo.exe rmchart.dll rmcrender.exe rmchart.h README.txt LICENSE.txt paper.jpg seasky.jpg \
  Pizza_TelaTanques.rmc Barras_TelaAlarmes.rmc DonutAndXY_TelaAlarmes.rmc "4 regions.rmc" MyChart.rmc \
  docs/rmchart-api.md docs/rmc-format.md docs/sdk.md docs/images/bar-styles.png; do
  [ -f "$dir/$f" ] || fail "not in the zip: $f"
done
for f in README.txt LICENSE.txt; do
  lines=$(wc -l <"$dir/$f")
  crlf=$(grep -c $'\r$' "$dir/$f" || true)
  [ "$lines" -gt 5 ] && [ "$crlf" -eq "$lines" ] || fail "$f: $crlf of $lines lines end in CR LF"
done
grep -q "MIT License" "$dir/LICENSE.txt" || fail "LICENSE.txt holds no licence"
version=$(basename "$zip" .zip)
version=${version#chartdemo-}
head -1 "$dir/README.txt" | grep -qF "$version" || fail "README.txt does not name version $version"
(cd "$dir" && "$emulator" rmcrender.exe "Barras_TelaAlarmes.rmc" out.png 400 300) || fail "rmcrender failed"
[ "$(identify -format '%wx%h' "$dir/out.png")" = 400x300 ] || fail "no 400x300 picture"
echo ok
