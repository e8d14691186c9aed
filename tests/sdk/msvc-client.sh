#!/usr/bin/env bash
# rmchart.lib, the MSVC import library, as an MSVC build uses it: compiles
# msvc_client.c for the *-windows-msvc target with clang, links it with lld-link
# against rmchart.lib (and a kernel32 import library made here for ExitProcess),
# and runs it under Wine beside the DLL.
#   msvc-client.sh SOURCE_DIR BUILD_DIR EMULATOR x86|x64
set -euo pipefail
src=$1 build=$2 emulator=$3 arch=$4
work=$build/sdk-msvc-client
rm -rf "$work"
mkdir -p "$work"
header=$src/rmchart/rmchart.h
part() { sed -n "s/^#define RMCHART_VERSION_$1 \([0-9]*\)$/\1/p" "$header"; }
expected=$((($(part MAJOR) << 16) | ($(part MINOR) << 8) | $(part PATCH)))
if [ "$arch" = x86 ]; then
  target=i686-pc-windows-msvc machine=i386 exit_process=ExitProcess@4 kill=-k
else
  target=x86_64-pc-windows-msvc machine=i386:x86-64 exit_process=ExitProcess kill=
fi
printf 'LIBRARY kernel32.dll\nEXPORTS\n  %s\n' "$exit_process" >"$work/kernel32.def"
llvm-dlltool -m $machine $kill -d "$work/kernel32.def" -l "$work/kernel32.lib"
clang --target=$target -ffreestanding -fno-stack-protector -O1 -DEXPECTED_VERSION=$expected \
  -c "$src/tests/sdk/msvc_client.c" -o "$work/client.obj"
lld-link /nologo /entry:entry /subsystem:console /nodefaultlib /out:"$work/client.exe" "$work/client.obj" \
  "$build/rmchart/rmchart.lib" "$work/kernel32.lib"
# What the program imports from rmchart.dll: the undecorated names only.
imports=$(llvm-objdump -p "$work/client.exe" | sed -n '/DLL Name: rmchart.dll/,/DLL Name:/p' | awk '$NF ~ /^RMC_/ {print $NF}')
[ "$(echo $imports)" = "RMC_DELETECHART RMC_GETVERSION RMC_RND" ] || { echo "FAIL: imports: $imports"; exit 1; }
cp "$build/rmchart/rmchart.dll" "$work/"
(cd "$work" && "$emulator" client.exe) || { echo "FAIL: the client did not load or the DLL answered wrong"; exit 1; }
echo "ok: $target client linked with rmchart.lib runs (version $expected)"
