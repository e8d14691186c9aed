#!/usr/bin/env bash
# Runs a 64-bit Windows exe under Wine with the project's 64-bit prefix (CTest's
# emulator of the win64 build).
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${NU_WINEPREFIX64:-$ROOT/build/wineprefix64} WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
exec wine "$@"
