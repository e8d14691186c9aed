#!/usr/bin/env bash
# Runs a 64-bit Windows exe under Wine with the project's 64-bit prefix (CTest's
# emulator of the win64 build), or its copy at the DPI NU_WINE_DPI names.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix=${NU_WINEPREFIX64:-$ROOT/build/wineprefix64}
[ -n "${NU_WINE_DPI:-}" ] && prefix=$prefix-dpi$NU_WINE_DPI
export WINEPREFIX=$prefix WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
exec wine "$@"
