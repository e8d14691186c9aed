#!/usr/bin/env bash
# Builds the distribution in one go, into build/packages:
#   rmchart-sdk-<version>.zip     the charting library's SDK, 32- and 64-bit (docs/sdk.md)
#   chartdemo-<version>.zip       the application, unpack and run
#   chartdemo-<version>-setup.exe the application's installer (per user, NSIS)
# Builds the win32 and win64 presets first (NU_NO_BUILD=1 takes them as built).
source "$(dirname "$0")/common.sh"
nu_install_packages
if [ -z "${NU_NO_BUILD:-}" ]; then
  nu_build win32
  nu_build win64
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$ROOT/build/win32/CMakeCache.txt")
out=$ROOT/build/packages
sdk=rmchart-sdk-$version
rm -rf "$out"
mkdir -p "$out"

log "application zip and installer"
cmake --build --preset win32 --target dist installer
cp "$ROOT/build/win32/chartdemo-$version.zip" "$ROOT/build/win32/chartdemo-$version-setup.exe" "$out/"

log "SDK zip"
for preset in win32 win64; do
  cmake --install "$ROOT/build/$preset" --component sdk --prefix "$out/$sdk" >/dev/null
done
# The SDK's binaries without their debug information, like the application's.
for arch in x86 x64; do
  prefix=i686-w64-mingw32
  [ $arch = x64 ] && prefix=x86_64-w64-mingw32
  "${prefix}-strip" --strip-debug "$out/$sdk/bin/$arch/"*.{dll,exe}
done
(cd "$out" && cmake -E tar cf "$sdk.zip" --format=zip "$sdk")
rm -rf "${out:?}/$sdk"
ls -l "$out"
