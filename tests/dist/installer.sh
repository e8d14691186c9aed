#!/usr/bin/env bash
# The application's installer as a user runs it, silently, under Wine:
#   installer.sh SETUP.exe
# installs per user (no administrator rights asked), starts the installed
# program through its Start-menu shortcut and waits for its main window,
# closes it, uninstalls, and compares the user's profile and the uninstall key
# with how they were before: nothing may be left.
set -euo pipefail
setup=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
# The project's 32-bit prefix, as scripts/wine-run.sh takes it.
root=$(cd "$(dirname "$0")/../.." && pwd)
export WINEPREFIX=${NU_WINEPREFIX:-$root/build/wineprefix} WINEARCH=win32 WINEDEBUG=-all
: "${DISPLAY:?an X display}"
user_dir=$WINEPREFIX/drive_c/users/$(id -un)
inst="$user_dir/AppData/Local/Programs/RMChart demo"
lnk="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/RMChart demo.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\RMChartDemo'
fail() { echo "FAIL: $*"; exit 1; }
# The profile's files, without the temporary folders: the uninstaller runs from
# a copy of itself there, which Windows deletes at the next start.
profile() { (cd "$user_dir" && find . \( -path ./AppData/Local/Temp -o -path ./Temp \) -prune -o -print | sort); }

[ -d "$inst" ] && fail "already installed in $inst"
before=$(profile)

echo "== install"
wine "$setup" /S </dev/null
for f in chartdemo.exe rmchart.dll rmcrender.exe uninstall.exe README.txt LICENSE.txt rmchart.h paper.jpg seasky.jpg \
  "Pizza_TelaTanques.rmc" "4 regions.rmc" "MyChart.rmc" docs/rmchart-api.md; do
  [ -f "$inst/$f" ] || fail "not installed: $f"
done
[ -f "$lnk" ] || fail "no Start-menu shortcut"
wine reg query "$key" /v UninstallString </dev/null | grep -q 'uninstall.exe' || fail "no uninstall entry"
cmp -s "$inst/rmchart.h" "$root/rmchart/rmchart.h" || fail "rmchart.h differs"

echo "== start from the shortcut"
wine start /unix "$lnk" </dev/null >/dev/null 2>&1
win=""
for _ in $(seq 300); do
  win=$(xdotool search --name '^RMChart v1\.0$' 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "the installed program shows no main window"
echo "main window $win"
# Wine's taskkill without /f closes the program's windows (WM_CLOSE), as a user would.
wine taskkill /im chartdemo.exe </dev/null >/dev/null 2>&1 || true
for _ in $(seq 300); do
  xdotool search --name '^RMChart v1\.0$' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --name '^RMChart v1\.0$' >/dev/null 2>&1 && fail "the program did not close"

echo "== uninstall"
# The uninstaller copies itself to Temp, starts the copy and ends: wait for the copy's work.
wine "$inst/uninstall.exe" /S </dev/null
for _ in $(seq 600); do
  [ -e "$inst" ] || [ -e "$lnk" ] || break
  sleep 0.1
done
[ -e "$inst" ] && fail "left: $(cd "$inst" && find . | head -5)"
[ -e "$lnk" ] && fail "left: the shortcut"
wine reg query "$key" </dev/null >/dev/null 2>&1 && fail "left: the uninstall key"
after=$(profile)
[ "$before" = "$after" ] || fail "the profile changed: $(diff <(echo "$before") <(echo "$after") | head -10)"
echo ok
