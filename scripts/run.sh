#!/usr/bin/env bash
# Builds the Windows program and starts it under Wine (natively on Windows, run
# build/win32/app/chartdemo.exe). Extra arguments go to the program.
source "$(dirname "$0")/common.sh"
nu_install_packages
nu_build win32 --target chartdemo
nu_ensure_display
nu_ensure_wine
cd "$ROOT/build/win32/app"
# The program's texts are in code page 1251: a Russian locale gives Wine that ANSI code page.
LC_ALL=ru_RU.UTF-8 wine ./chartdemo.exe "$@"
