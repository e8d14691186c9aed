#!/usr/bin/env bash
# Runs a 64-bit Windows exe under Wine with the project's 64-bit prefix (CTest's
# emulator of the win64 build), or its copy at the DPI NU_WINE_DPI names.
# It starts Wine's 64-bit loader itself: the `wine` command is the 32-bit one,
# which cannot map a 64-bit exe and hands it to start.exe /exec, one more Wine
# process whose failing CreateProcess says only "ShellExecuteEx failed:
# Internal error." (Debian keeps wine64 off PATH.)
# Without address-space randomisation (setarch -R): the loader is linked at
# 0x7d000000 and the kernel puts a 64-bit program's heap anywhere in the 1 GiB
# after it, so now and then over 0x7ffe0000, where Wine must map the shared
# user data ("failed to map the shared user data: c0000018", the program never
# starts). Unrandomised, the heap starts right after the loader.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix=${NU_WINEPREFIX64:-$ROOT/build/wineprefix64}
# A test that CTest gave a test desktop runs on it (nu_ensure_test_desktops64).
source "$ROOT/scripts/wine-exec.sh"
nu_wine_prefix "$prefix"
export WINEARCH=win64
loader=$(command -v wine64 || true)
[ -n "$loader" ] || loader=/usr/lib/wine/wine64
[ -x "$loader" ] || { echo "no 64-bit Wine loader (package wine64)" >&2; exit 1; }
nu_wine_exec setarch "$(uname -m)" -R "$loader" "$@"
