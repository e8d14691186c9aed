#!/usr/bin/env bash
# The SDK's C samples built as an MSVC toolchain builds them, against the
# installed SDK tree: compiled by clang for the *-windows-msvc target (the MSVC
# ABI and name decoration), linked by lld-link with include/rmchart.h and
# lib/<arch>/rmchart.lib, and run under Wine beside bin/<arch>/rmchart.dll;
# each must write its picture. This machine has no MSVC headers or C runtime:
# <stdio.h> comes from MinGW-w64 (as plain C declarations), printf from
# msvcrt.dll through MinGW-w64's import library, and msvc_entry.c starts the
# program in place of the runtime's start-up code. RMC_NO_WINDOWS_H keeps
# MinGW-w64's <windows.h> out (the samples need none).
#   msvc-samples.sh SOURCE_DIR BUILD_DIR EMULATOR x86|x64
set -euo pipefail
src=$(cd "$1" && pwd) build=$(cd "$2" && pwd) emulator=$3 arch=$4
work=$build/sdk-msvc-samples
rm -rf "$work"
mkdir -p "$work/bin"
cmake --install "$build" --prefix "$work/sdk" --component sdk >/dev/null
sdk=$work/sdk
if [ "$arch" = x86 ]; then
  target=i686-pc-windows-msvc mingw=/usr/i686-w64-mingw32 extra=(/safeseh:no)
else
  target=x86_64-pc-windows-msvc mingw=/usr/x86_64-w64-mingw32 extra=()
fi
cflags=(--target=$target -O1 -std=c99 -Wall -Wextra -Werror -DRMC_NO_WINDOWS_H -D__USE_MINGW_ANSI_STDIO=0
  -isystem "$mingw/include" -I"$sdk/include")
clang "${cflags[@]}" -c "$src/tests/sdk/msvc_entry.c" -o "$work/entry.obj"
cp "$sdk/bin/$arch/rmchart.dll" "$work/bin/"
for s in bars bar-types pie-donut line-area log-axis xy-hittest; do
  clang "${cflags[@]}" -c "$sdk/samples/$s.c" -o "$work/$s.obj"
  lld-link /nologo /entry:entry /subsystem:console /nodefaultlib "${extra[@]}" /out:"$work/bin/$s.exe" \
    "$work/$s.obj" "$work/entry.obj" "$sdk/lib/$arch/rmchart.lib" "$mingw/lib/libmsvcrt.a" "$mingw/lib/libkernel32.a"
  said=$(cd "$work/bin" && "$emulator" "$s.exe" "$s.png" | tr -d '\r')
  echo "$said"
  grep -q "$s.png written" <<<"$said" || { echo "FAIL: $s did not write its picture"; exit 1; }
  [ "$(identify -format '%wx%h' "$work/bin/$s.png")" = 640x400 ] || { echo "FAIL: $s.png is not 640x400"; exit 1; }
done
echo "ok: $target"
