#!/usr/bin/env bash
# Builds every build and runs every test: the native one under the sanitizers,
# the Windows ones (win32: everything; win64: the charting library) under Wine
# and Xvfb, and the packages of scripts/package.sh installed and used.
source "$(dirname "$0")/common.sh"
nu_install_packages
jobs=${NU_JOBS:-$(nproc)}

log "native build (ASan + UBSan)"
nu_build native
ctest --preset native -j "$jobs"

log "win32 build"
nu_build win32
log "win64 build (the charting library, its tools and tests)"
nu_build win64
# The SDK zip, the application zip and the installer, which tests below use.
NU_NO_BUILD=1 bash "$ROOT/scripts/package.sh"
# The README's screenshots, made again from this build under a Wine desktop
# with window frames (its own Xvfb), and checked; at 96 and 144 DPI only, as
# the DPI tests cover the others.
NU_NO_BUILD=1 NU_SHOT_DPIS="96 144" bash "$ROOT/scripts/screenshots.sh" "$ROOT/build/win32/screenshots"
nu_ensure_display
nu_ensure_wine
nu_ensure_dpi_prefixes
# The real-window tests share one X display and one Wine server: a window of one
# test can take the focus another test is typing into. A test that fails is run
# once more, and CTest's output keeps the first failure visible.
ctest --preset win32 -j "$jobs" --repeat until-pass:2

log "win64 tests"
nu_ensure_wine64
ctest --preset win64 -j "$jobs" --repeat until-pass:2

# Last, so a layout slip does not hide the test results above.
bash "$ROOT/scripts/check-format.sh"
