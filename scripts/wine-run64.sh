#!/usr/bin/env bash
# Runs a 64-bit Windows exe under Wine with the project's 64-bit prefix (CTest's
# emulator of the win64 build), or its copy at the DPI NU_WINE_DPI names.
# It starts Wine's 64-bit loader itself: the `wine` command is the 32-bit one,
# which cannot map a 64-bit exe and hands it to start.exe /exec, one more Wine
# process and a ShellExecuteEx whose CreateProcess, when it fails, says only
# "ShellExecuteEx failed: Internal error." (Debian keeps wine64 off PATH.)
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix=${NU_WINEPREFIX64:-$ROOT/build/wineprefix64}
[ -n "${NU_WINE_DPI:-}" ] && prefix=$prefix-dpi$NU_WINE_DPI
export WINEPREFIX=$prefix WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
loader=$(command -v wine64 || true)
[ -n "$loader" ] || loader=/usr/lib/wine/wine64
[ -x "$loader" ] || { echo "no 64-bit Wine loader (package wine64)" >&2; exit 1; }
exec "$loader" "$@"
