#!/usr/bin/env bash
# Builds the Windows program and starts it under Wine (natively on Windows, run
# build/win32/app/chartdemo.exe). Extra arguments go to the program.
source "$(dirname "$0")/common.sh"
nu_install_packages
nu_build win32 --target chartdemo
nu_ensure_display
nu_ensure_wine
cd "$ROOT/build/win32/app"
# The program's texts are UTF-8 and right under any system code page; a Russian
# locale gives Wine the 1251 of the program's first users.
LC_ALL=ru_RU.UTF-8 wine ./chartdemo.exe "$@"
