#!/usr/bin/env bash
# The SDK as a program of its own uses it: installs this build's SDK part, moves
# the installed tree elsewhere (the package must not depend on where it was
# installed), builds every sample of samples/sdk against it twice - through the
# CMake package (find_package(rmchart CONFIG), rmchart::rmchart) and through
# rmchart.pc with the bare compilers, C99 -pedantic and C++17 - and runs them
# under Wine; each must draw its chart into a PNG. Given the SDK zip, uses the
# tree unpacked from it (and its own samples) instead of this build's installed one.
#   consumer.sh SOURCE_DIR BUILD_DIR TOOLCHAIN_FILE COMPILER EMULATOR x86|x64 [SDK.zip]
set -euo pipefail
src=$(cd "$1" && pwd) build=$(cd "$2" && pwd) toolchain=$3 cc=$4 emulator=$5 arch=$6
zip=${7:-}
work=$build/sdk-consumer${zip:+-zip}
rm -rf "$work"
mkdir -p "$work"
if [ -n "$zip" ]; then
  unzip -q "$zip" -d "$work/unpacked"
  mv "$work/unpacked/$(basename "$zip" .zip)" "$work/installed"
  for f in LICENSE docs/sdk.md docs/rmchart-api.md samples/bars.c samples/sample.h samples/chart.cpp \
    samples/CMakeLists.txt "samples/4 regions.rmc" include/rmchart.hpp \
    bin/x86/rmcrender.exe bin/x64/rmcrender.exe lib/x86/rmchart.lib lib/x64/rmchart.lib; do
    [ -f "$work/installed/$f" ] || { echo "FAIL: the SDK zip has no $f"; exit 1; }
  done
else
  cmake --install "$build" --prefix "$work/installed" --component sdk >/dev/null
fi
mv "$work/installed" "$work/moved sdk"
sdk="$work/moved sdk"
[ -f "$sdk/bin/$arch/rmchart.dll" ] && [ -f "$sdk/include/rmchart.h" ] || { echo "FAIL: installed tree incomplete"; exit 1; }
# The samples as the developer has them: in the tree, beside the SDK's own files.
samples="$sdk/samples"
c_samples=(bars bar-types pie-donut line-area log-axis xy-hittest)
cxx=${cc/%gcc/g++}
cxx=${cxx/-gcc-/-g++-}

check_png() { # exe out.png
  local exe=$1 out said
  out=$(dirname "$exe")/$2
  said=$(cd "$(dirname "$exe")" && "$emulator" "$exe" "$2" | tr -d '\r')
  echo "$said"
  grep -q "written" <<<"$said" || { echo "FAIL: $exe did not write its picture"; exit 1; }
  [ "$(head -c 8 "$out" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "FAIL: $out is no PNG"; exit 1; }
  [ "$(identify -format '%wx%h' "$out")" = 640x400 ] || { echo "FAIL: $out is not 640x400"; exit 1; }
  # The bars' gradient, the axes' text and the grid: far more than a blank picture's colours.
  local colours
  colours=$(convert "$out" -format %k info:)
  [ "$colours" -gt 20 ] || { echo "FAIL: $out has only $colours colours"; exit 1; }
  # The xy sample's hit test finds the leftmost point, (-20, 612), from its pixel.
  case $exe in
  */xy-hittest.exe) grep -q "series 1, point 1: 612 at -20" <<<"$said" || { echo "FAIL: no hit"; exit 1; } ;;
  esac
}

log() { echo "== $*"; }
log "CMake package"
cmake -S "$samples" -B "$work/cmake" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -Drmchart_DIR="$sdk/lib/cmake/rmchart" >/dev/null
cmake --build "$work/cmake"
for s in "${c_samples[@]}" chart; do
  check_png "$work/cmake/$s.exe" "$s-cmake.png"
done
[ "$(grep -c "rmchart.dll" "$work/cmake/build.ninja" || true)" -gt 0 ] || { echo "FAIL: no import library linked"; exit 1; }

if [ -z "$zip" ]; then
  # This tree has one width only: a build of the other width is told so at configure time.
  other=x64 other_toolchain=$src/cmake/mingw-x86_64.cmake
  [ "$arch" = x64 ] && other=x86 other_toolchain=$src/cmake/mingw-i686.cmake
  log "CMake package, $other build against an $arch tree"
  if said=$(cmake -S "$samples" -B "$work/other" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$other_toolchain" \
    -Drmchart_DIR="$sdk/lib/cmake/rmchart" 2>&1); then
    echo "FAIL: a $other build configured against an $arch-only tree"
    exit 1
  fi
  grep -q "this SDK has no $other library" <<<"$said" || { echo "FAIL: no clear reason: $said"; exit 1; }
fi

log "pkg-config"
flags=$(PKG_CONFIG_LIBDIR="$sdk/lib/$arch/pkgconfig" pkg-config --cflags --libs rmchart)
echo "pkg-config: $flags"
mkdir -p "$work/pc"
# pkg-config escapes the space of the folder's name as a shell would: let the shell read it.
eval "set -- $flags"
for s in "${c_samples[@]}"; do
  "$cc" -std=c99 -pedantic -Wall -Wextra -Werror "$samples/$s.c" "$@" -o "$work/pc/$s.exe"
done
"$cxx" -std=c++17 -pedantic -Wall -Wextra -Werror "$samples/chart.cpp" "$@" -static \
  -o "$work/pc/chart.exe"
cp "$sdk/bin/$arch/rmchart.dll" "$work/pc/"
for s in "${c_samples[@]}" chart; do
  check_png "$work/pc/$s.exe" "$s-pc.png"
done
echo "ok"
