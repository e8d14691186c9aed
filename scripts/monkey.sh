#!/usr/bin/env bash
# The long monkey run: builds the Windows preset and works chartdemo.exe with
# N random actions (default 20000); further arguments go to monkey.exe
# (--seed S, --sample-every K, --log).
source "$(dirname "$0")/common.sh"
actions=${1:-20000}
[ $# -gt 0 ] && shift
nu_build win32 -j8
nu_ensure_display
nu_ensure_wine
cd "$ROOT/build/win32/tests/monkey"
LC_ALL=ru_RU.UTF-8 wine ./monkey.exe --actions "$actions" "$@"
