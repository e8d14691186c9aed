#!/usr/bin/env bash
# The application's installer as a user runs it, under Wine:
#   installer.sh SETUP.exe WINPAGES.exe
# installs per user (no administrator rights asked), silently, starts the
# installed program through its Start-menu shortcut and waits for its main
# window, closes it; then saves charts as the program does (over a sample and
# under a name of the user's own), installs again, uninstalls, and checks that
# the user's charts are kept through both while everything installed goes.
# Then installs through the pages as a user on a Russian Windows does: the
# pages are Russian (an English Windows gets English ones), Enter takes each
# page's default button, and the last page starts the program. The pages'
# buttons are read with WINPAGES.exe (winpages.c): X sees the Wine dialog as
# one window. At the end the user's profile and the uninstall key are as before.
#   installer.sh --upgrade PREVIOUS-DIR SETUP.exe
# installs the newest setup.exe in PREVIOUS-DIR (an older version's, made by
# scripts/previous-package.sh), saves a chart over a sample, upgrades with
# SETUP.exe and uninstalls: the chart is kept again. Without one there it
# exits 77, which CTest shows as skipped.
set -euo pipefail
abs() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
previous="" winpages=""
if [ "$1" = --upgrade ]; then
  previous=$(ls "$2"/chartdemo-*-setup.exe 2>/dev/null | sort -V | tail -1 || true)
  if [ -z "$previous" ]; then
    echo "SKIPPED: no previous package in $2: make one with scripts/previous-package.sh REV" \
      "(REV the last release's tag or commit), then run this test again"
    exit 77
  fi
  setup=$(abs "$3")
else
  setup=$(abs "$1")
  winpages=$(abs "$2")
fi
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
# Polls every 0.1 s until COMMAND succeeds, for at most SECONDS: 1 when it never did.
wait_for() { # SECONDS COMMAND...
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}
absent() { [ ! -e "$1" ]; }
no_key() { ! wine reg query "$key" </dev/null >/dev/null 2>&1; }
uninstall() {
  # The uninstaller copies itself to Temp, starts the copy and ends: wait for
  # the copy's last steps, the shortcut and then the uninstall key going.
  wine "$inst/uninstall.exe" /S </dev/null
  wait_for 60 absent "$lnk" || fail "left: the shortcut"
  wait_for 30 no_key || fail "left: the uninstall key"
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

# What Windows has, as winpages prints it: the processes, the top-level windows
# and their controls. Seen from the X side, a window that goes while xdotool
# looks at the windows makes xdotool fail (BadWindow), as if none were there.
shown() { wine "$winpages" </dev/null 2>/dev/null | tr -d '\r'; }
# (grep reads the whole output: with -q it could end first, and the writer's
# SIGPIPE fail the pipeline.)
main_window() { shown | grep '^window 0x[0-9a-f]*\( active\)\? "RMChart v1\.0"$' >/dev/null; }
no_program() { ! shown | grep -i '^process 0x[0-9a-f]* chartdemo\.exe$' >/dev/null; }
close_program() {
  # Wine's taskkill without /f closes the program's windows (WM_CLOSE), as a user would.
  wine taskkill /im chartdemo.exe </dev/null >/dev/null 2>&1 || true
  wait_for 60 no_program || fail "the program did not close"
}

[ -d "$inst" ] && fail "already installed in $inst"
before=$(profile)

if [ -n "$previous" ]; then
  echo "== upgrade from $(basename "$previous")"
  install "$previous"
  save_chart MyChart.rmc Barras_Negativas.rmc
  install "$setup"
  same "$inst/MyChart.rmc" "$samples/Barras_Negativas.rmc" "upgrading replaced the user's MyChart.rmc"
  wine reg query "$key" /v UninstallString </dev/null | grep 'uninstall.exe' >/dev/null || fail "the upgrade left no uninstall entry"
  uninstall
  only_left MyChart.rmc
  same "$inst/MyChart.rmc" "$samples/Barras_Negativas.rmc" "uninstalling the upgrade changed the user's MyChart.rmc"
  forget MyChart.rmc
  # The folder of per-user programs, kept while the chart was there, goes with the next uninstall.
  clean_cycle
  after=$(profile)
  [ "$before" = "$after" ] || fail "the profile changed: $(diff <(echo "$before") <(echo "$after") | head -10)"
  echo ok
  exit 0
fi

echo "== install"
install "$setup"
for f in chartdemo.exe rmchart.dll rmcrender.exe uninstall.exe README.txt LICENSE.txt rmchart.h paper.jpg seasky.jpg \
  "Pizza_TelaTanques.rmc" "4 regions.rmc" "MyChart.rmc" docs/rmchart-api.md; do
  [ -f "$inst/$f" ] || fail "not installed: $f"
done
[ -f "$lnk" ] || fail "no Start-menu shortcut"
wine reg query "$key" /v UninstallString </dev/null | grep 'uninstall.exe' >/dev/null || fail "no uninstall entry"
cmp -s "$inst/rmchart.h" "$root/rmchart/rmchart.h" || fail "rmchart.h differs"

echo "== start from the shortcut"
wine start /unix "$lnk" </dev/null >/dev/null 2>&1
wait_for 60 main_window || fail "the installed program shows no main window"
close_program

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

echo "== the pages, on an English and on a Russian Windows"
# The block of the setup's window in what winpages prints: its "window" line
# and one line per control.
setup_page() { # TITLE-REGEX
  shown | awk -v title="$1" '/^window / { on = ($0 ~ title) } /^process / { on = 0 } on'
}
page_shows() { # TITLE-REGEX LINE-REGEX...: each LINE-REGEX matches a line of the page
  local shown re
  shown=$(setup_page "$1")
  shift
  for re in "$@"; do grep -qE -- "$re" <<<"$shown" || return 1; done
}
# Waits for the page whose lines match LINE-REGEX...; fails, saying what the window shows, when none came.
wait_page() { # WHAT TITLE-REGEX LINE-REGEX...
  local what=$1
  shift
  wait_for 120 page_shows "$@" || fail "$what did not come; the window shows: $(setup_page "$1")"
}
# The button Enter presses on the page, by its text: enabled, the dialog's default.
default_button() { echo "^  Button 1 enabled default( focus)? \"$1\"\$"; }
setup_gone() { ! shown | grep "^process 0x[0-9a-f]* $(basename "$setup")\$" >/dev/null; }
english='"RMChart demo [0-9.]* Setup ?"$'
russian='"Установка RMChart demo [0-9.]* ?"$'

LC_ALL=en_US.UTF-8 wine "$setup" </dev/null >/dev/null 2>&1 &
pid=$!
wait_page "the English licence page on an English Windows" "$english" "$(default_button "I Agree")"
# The setup is left on its first page: ended as Task Manager ends it.
wine taskkill /f /im "$(basename "$setup")" </dev/null >/dev/null 2>&1 || true
wait "$pid" 2>/dev/null || true
wait_for 60 setup_gone || fail "the English setup did not end"

LC_ALL=ru_RU.UTF-8 wine "$setup" </dev/null >/dev/null 2>&1 &
pid=$!
# Enter on a page: the X focus on the setup's window, Wine's activation of it
# (which follows the X focus) awaited, then the key.
# Only a mapped window takes the X focus (else BadMatch); a search that fails
# (BadWindow, see above) is tried again.
setup_window() { win=$(xdotool search --onlyvisible --name '^Установка RMChart demo' 2>/dev/null | head -1) && [ -n "$win" ]; }
press_enter() {
  local win=""
  wait_for 60 setup_window || fail "the Russian setup's window went"
  xdotool windowfocus --sync "$win"
  wait_page "the setup's window active" "$russian" '^window 0x[0-9a-f]+ active '
  xdotool key Return
}
# Licence ("Принимаю"), folder ("Установить"), the files copied, then the last
# page ("Готово") with "start the program" ticked.
wait_page "the Russian licence page on a Russian Windows" "$russian" "$(default_button "Принимаю")"
press_enter
wait_page "the Russian folder page after Enter" "$russian" "$(default_button "Установить")"
press_enter
wait_page "the Russian last page after Enter" "$russian" "$(default_button "Готово")" \
  '^  Button [0-9]+ enabled checked( focus)? "Запустить RMChart demo'
press_enter
wait_for 60 main_window || fail "the last page did not start the program"
wait "$pid" 2>/dev/null || true
close_program
# The uninstall entry: its size in KiB about what the folder holds, help and about links.
size=$(wine reg query "$key" /v EstimatedSize </dev/null | tr -d '\r' | awk '/EstimatedSize/ {print $NF}')
du=$(du -sk "$inst" | cut -f1)
[ -n "$size" ] && [ $((size)) -gt $((du / 2)) ] && [ $((size)) -lt $((du * 2)) ] ||
  fail "EstimatedSize $size KiB for a folder of $du KiB"
for v in HelpLink URLInfoAbout; do
  wine reg query "$key" /v $v </dev/null | grep 'README.txt' >/dev/null || fail "no $v in the uninstall entry"
done
uninstall
[ -e "$inst" ] && fail "left after the uninstall: $(cd "$inst" && find . | head -5)"

echo "== install and uninstall, nothing of the user's there"
clean_cycle

after=$(profile)
[ "$before" = "$after" ] || fail "the profile changed: $(diff <(echo "$before") <(echo "$after") | head -10)"
echo ok
