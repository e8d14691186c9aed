#!/usr/bin/env bash
# Runs a Windows exe under Wine with the project's prefix (CTest's emulator):
# the prefix of the DPI NU_WINE_DPI names (scripts/common.sh's NU_DPIS), or,
# for a test that holds the desktop_input lock (NU_DESKTOP_INPUT set), the
# input tests' own display and Wine server when scripts/common.sh's
# nu_ensure_input_desktop has made them (NU_INPUT_DISPLAY), else the shared ones.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix=${NU_WINEPREFIX:-$ROOT/build/wineprefix}
if [ -n "${NU_WINE_DPI:-}" ]; then
  prefix=$prefix-dpi$NU_WINE_DPI
elif [ -n "${NU_DESKTOP_INPUT:-}" ] && [ -n "${NU_INPUT_DISPLAY:-}" ]; then
  prefix=$prefix-input
  export DISPLAY=$NU_INPUT_DISPLAY
fi
export WINEPREFIX=$prefix WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
source "$ROOT/scripts/wine-exec.sh"
nu_wine_exec wine "$@"
