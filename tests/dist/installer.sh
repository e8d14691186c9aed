#!/usr/bin/env bash
# The application's installer as a user runs it, silently, under Wine:
#   installer.sh SETUP.exe [PREVIOUS-SETUP.exe]
# installs per user (no administrator rights asked), starts the installed
# program through its Start-menu shortcut and waits for its main window,
# closes it; then saves charts as the program does (over a sample and under a
# name of the user's own), installs again, uninstalls, and checks that the
# user's charts are kept through both while everything installed goes. Given
# the previous package's installer, also installs that, saves a chart over a
# sample, upgrades with SETUP.exe and uninstalls: the chart is kept again.
# Then installs through the pages as a user on a Russian Windows does: the
# pages are Russian (an English Windows gets English ones), Enter takes each
# page's default button, and the last page starts the program. At the end the
# user's profile and the uninstall key are as before.
set -euo pipefail
setup=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
previous=${2:+$(cd "$(dirname "$2")" && pwd)/$(basename "$2")}
# The project's 32-bit prefix, as scripts/wine-run.sh takes it.
root=$(cd "$(dirname "$0")/../.." && pwd)
export WINEPREFIX=${NU_WINEPREFIX:-$root/build/wineprefix} WINEARCH=win32 WINEDEBUG=-all
: "${DISPLAY:?an X display}"
user_dir=$WINEPREFIX/drive_c/users/$(id -un)
inst="$user_dir/AppData/Local/Programs/RMChart demo"
lnk="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/RMChart demo.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\RMChartDemo'
samples=$root/samples
fail() {
  echo "FAIL: $*"
  # What a failed run leaves would fail the next run at its start.
  rm -rf "$inst" "$lnk"
  rmdir "$(dirname "$inst")" 2>/dev/null || true
  wine reg delete "$key" /f </dev/null >/dev/null 2>&1 || true
  exit 1
}
# The profile's files, without the temporary folders: the uninstaller runs from
# a copy of itself there, which Windows deletes at the next start.
profile() { (cd "$user_dir" && find . \( -path ./AppData/Local/Temp -o -path ./Temp \) -prune -o -print | sort); }

install() { # SETUP.exe
  wine "$1" /S </dev/null
  [ -f "$inst/uninstall.exe" ] || fail "$(basename "$1") installed nothing"
}
uninstall() {
  # The uninstaller copies itself to Temp, starts the copy and ends: wait for
  # the copy's last steps, the shortcut and then the uninstall key going.
  wine "$inst/uninstall.exe" /S </dev/null
  for _ in $(seq 600); do
    [ -e "$lnk" ] || break
    sleep 0.1
  done
  [ -e "$lnk" ] && fail "left: the shortcut"
  for _ in $(seq 100); do
    wine reg query "$key" </dev/null >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "left: the uninstall key"
}
# A chart the user saves as the program does: a whole chart file under NAME.
save_chart() { # NAME FROM-SAMPLE
  cp "$samples/$2" "$inst/$1"
}
same() { cmp -s "$1" "$2" || fail "$3"; }
# After an uninstall only the user's charts NAME... are left in the folder.
only_left() {
  local left want
  left=$(cd "$inst" && find . -mindepth 1 | sort)
  want=$(for n in "$@"; do echo "./$n"; done | sort)
  [ "$left" = "$want" ] || fail "after the uninstall the folder holds: $(echo $left), not: $(echo $want)"
}
forget() { # NAME...: the user deletes the charts kept, and so the folder
  for n in "$@"; do rm "$inst/$n"; done
  rmdir "$inst"
}
# With nothing of the user's there the uninstall leaves no folder at all.
clean_cycle() {
  install "$setup"
  uninstall
  [ -e "$inst" ] && fail "left with nothing of the user's: $(cd "$inst" && find . | head -5)"
  return 0
}

[ -d "$inst" ] && fail "already installed in $inst"
before=$(profile)

echo "== install"
install "$setup"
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

echo "== the user saves charts, installs again"
save_chart MyChart.rmc "4 regions.rmc"
save_chart "Pizza_TelaTanques.rmc" Escala_Log.rmc
save_chart "Мой график.rmc" Barras_Agrupadas.rmc
rm "$inst/Escala_Log.rmc"
install "$setup"
same "$inst/MyChart.rmc" "$samples/4 regions.rmc" "reinstalling replaced the user's MyChart.rmc"
same "$inst/Pizza_TelaTanques.rmc" "$samples/Escala_Log.rmc" "reinstalling replaced the user's Pizza_TelaTanques.rmc"
same "$inst/Мой график.rmc" "$samples/Barras_Agrupadas.rmc" "reinstalling changed the user's own chart"
same "$inst/Escala_Log.rmc" "$samples/Escala_Log.rmc" "reinstalling did not put back a deleted sample"

echo "== uninstall"
uninstall
only_left MyChart.rmc "Pizza_TelaTanques.rmc" "Мой график.rmc"
same "$inst/MyChart.rmc" "$samples/4 regions.rmc" "uninstalling changed the user's MyChart.rmc"
same "$inst/Мой график.rmc" "$samples/Barras_Agrupadas.rmc" "uninstalling changed the user's own chart"
forget MyChart.rmc "Pizza_TelaTanques.rmc" "Мой график.rmc"

if [ -n "$previous" ]; then
  echo "== upgrade from $(basename "$previous")"
  install "$previous"
  save_chart MyChart.rmc Barras_Negativas.rmc
  install "$setup"
  same "$inst/MyChart.rmc" "$samples/Barras_Negativas.rmc" "upgrading replaced the user's MyChart.rmc"
  wine reg query "$key" /v UninstallString </dev/null | grep -q 'uninstall.exe' || fail "the upgrade left no uninstall entry"
  uninstall
  only_left MyChart.rmc
  same "$inst/MyChart.rmc" "$samples/Barras_Negativas.rmc" "uninstalling the upgrade changed the user's MyChart.rmc"
  forget MyChart.rmc
fi

echo "== the pages, on an English and on a Russian Windows"
# The first page's window, by the title of the user's language, and the setup's pid.
wait_window() { # TITLE-REGEX
  local w=""
  for _ in $(seq 300); do
    w=$(xdotool search --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$w" ] && break
    sleep 0.1
  done
  echo "$w"
}
LC_ALL=en_US.UTF-8 wine "$setup" </dev/null >/dev/null 2>&1 &
pid=$!
[ -n "$(wait_window '^RMChart demo [0-9.]* Setup ?$')" ] || fail "no English setup window on an English Windows"
# The setup is left on its first page: ended as Task Manager ends it.
wine taskkill /f /im "$(basename "$setup")" </dev/null >/dev/null 2>&1 || true
wait "$pid" 2>/dev/null || true
for _ in $(seq 100); do
  xdotool search --name '^RMChart demo [0-9.]* Setup' >/dev/null 2>&1 || break
  sleep 0.1
done
LC_ALL=ru_RU.UTF-8 wine "$setup" </dev/null >/dev/null 2>&1 &
pid=$!
win=$(wait_window '^Установка RMChart demo')
[ -n "$win" ] || fail "no Russian setup window on a Russian Windows"
# Licence ("Принимаю"), folder ("Установить"), then the last page ("Готово")
# with "start the program" ticked.
xdotool windowfocus --sync "$win" key Return
sleep 1
xdotool windowfocus --sync "$win" key Return
for _ in $(seq 300); do
  [ -f "$inst/uninstall.exe" ] && wine reg query "$key" /v EstimatedSize </dev/null >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 1
xdotool windowfocus --sync "$win" key Return
[ -n "$(wait_window '^RMChart v1\.0$')" ] || fail "the last page did not start the program"
wait "$pid" 2>/dev/null || true
wine taskkill /im chartdemo.exe </dev/null >/dev/null 2>&1 || true
for _ in $(seq 300); do
  xdotool search --name '^RMChart v1\.0$' >/dev/null 2>&1 || break
  sleep 0.1
done
# The uninstall entry: its size in KiB about what the folder holds, help and about links.
size=$(wine reg query "$key" /v EstimatedSize </dev/null | tr -d '\r' | awk '/EstimatedSize/ {print $NF}')
du=$(du -sk "$inst" | cut -f1)
[ -n "$size" ] && [ $((size)) -gt $((du / 2)) ] && [ $((size)) -lt $((du * 2)) ] ||
  fail "EstimatedSize $size KiB for a folder of $du KiB"
for v in HelpLink URLInfoAbout; do
  wine reg query "$key" /v $v </dev/null | grep -q 'README.txt' || fail "no $v in the uninstall entry"
done
uninstall
[ -e "$inst" ] && fail "left after the uninstall: $(cd "$inst" && find . | head -5)"

echo "== install and uninstall, nothing of the user's there"
clean_cycle

after=$(profile)
[ "$before" = "$after" ] || fail "the profile changed: $(diff <(echo "$before") <(echo "$after") | head -10)"
echo ok
