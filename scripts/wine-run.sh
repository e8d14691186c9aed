#!/usr/bin/env bash
# Runs a Windows exe under Wine with the project's prefix (CTest's emulator):
# the prefix of the DPI NU_WINE_DPI names (scripts/common.sh's NU_DPIS), or,
# for a test that CTest gave a test desktop (cmake/desktops.json), that
# desktop's display and Wine server (made by scripts/common.sh's
# nu_ensure_test_desktops); a test that wants one (NU_DESKTOP_INPUT) run
# without CTest's desktops gets the first. Else the shared display and server.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix=${NU_WINEPREFIX:-$ROOT/build/wineprefix}
desktop=""
if [[ ${CTEST_RESOURCE_GROUP_0_DESKTOPS:-} =~ id:([a-z0-9_]+) ]]; then
  desktop=${BASH_REMATCH[1]}
elif [ -n "${NU_DESKTOP_INPUT:-}" ]; then
  desktop=d0
fi
if [ -n "${NU_WINE_DPI:-}" ]; then
  prefix=$prefix-dpi$NU_WINE_DPI
elif [ -n "$desktop" ] && [ -f "$prefix-desktop-$desktop/.nu-display" ]; then
  display=$(cat "$prefix-desktop-$desktop/.nu-display")
  if [ -e "/tmp/.X11-unix/X${display#:}" ]; then
    prefix=$prefix-desktop-$desktop
    export DISPLAY=$display
  fi
fi
export WINEPREFIX=$prefix WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
source "$ROOT/scripts/wine-exec.sh"
nu_wine_exec wine "$@"
