#!/usr/bin/env bash
# Runs a Windows exe under Wine with the project's prefix (CTest's emulator).
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${NU_WINEPREFIX:-$ROOT/build/wineprefix} WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
exec wine "$@"
