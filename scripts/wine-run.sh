#!/usr/bin/env bash
# Runs a Windows exe under Wine with the project's prefix (CTest's emulator):
# the prefix of the DPI NU_WINE_DPI names (scripts/common.sh's NU_DPIS), or,
# for a test that CTest gave a test desktop (cmake/desktops.json), that
# desktop's display and Wine server (made by scripts/common.sh's
# nu_ensure_test_desktops); a test that wants one (NU_DESKTOP_INPUT) run
# without CTest's desktops gets the first. Else the shared display and server.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix=${NU_WINEPREFIX:-$ROOT/build/wineprefix}
source "$ROOT/scripts/wine-exec.sh"
nu_wine_prefix "$prefix"
export WINEARCH=win32
nu_wine_exec wine "$@"
