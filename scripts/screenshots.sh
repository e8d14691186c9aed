#!/usr/bin/env bash
# Makes the README's screenshots of the three windows: the program runs in a
# Wine desktop window (which draws window frames without a window manager),
# xdotool clicks the buttons that open the child windows, ImageMagick cuts
# each window out of the screen. Writes {main-window,add-data,grid-settings}.png
# into the folder given (docs/images when none is), and the sample charts'
# pictures rendered by rmcrender (the five samples and bar-styles.rmc);
# scripts/test.sh makes them on every run into build/win32/screenshots and
# checks them.
source "$(dirname "$0")/common.sh"
out=${1:-$ROOT/docs/images}
if [ -z "${NU_NO_BUILD:-}" ]; then
  nu_install_packages
  nu_build win32 --target chartdemo rmcrender rmchart_samples
fi
unset DISPLAY NU_XVFB_PID
nu_ensure_display
nu_ensure_wine
mkdir -p "$out"
W=1024 H=768
cd "$ROOT/build/win32/app"
LC_ALL=ru_RU.UTF-8 wine explorer /desktop=shots,${W}x${H} chartdemo.exe >/dev/null 2>&1 &
# Wait until the main window has drawn itself (many colours where it stands).
for _ in $(seq 60); do
  n=$(import -window root -crop "690x559+$(( (W - 690) / 2 ))+$(( (H - 559) / 2 ))" +repage png:- 2>/dev/null |
      identify -format '%k' - 2>/dev/null || echo 0)
  [ "${n:-0}" -gt 200 ] && break
  sleep 0.5
done
sleep 2

# The desktop window sits at the top left of the X screen; the forms are
# centred in it. The client area starts below the frame and caption.
frame_x=$(( (W - 690) / 2 )) frame_y=$(( (H - 559) / 2 ))
shot() {  # name x y width height
  import -window root -crop "$4x$5+$2+$3" +repage "$out/$1.png"
}
click() {  # client x y of the main window
  xdotool mousemove $((frame_x + 4 + $1)) $((frame_y + 23 + $2)) click 1
  sleep 2
}
shot main-window $frame_x $frame_y 690 559
# "Set Data": the window fills its memo, then it is cut out and closed by its close box.
ax=$(( (W - 286) / 2 )) ay=$(( (H - 300) / 2 ))
click 50 365
sleep 4
shot add-data $ax $ay 286 300
xdotool mousemove $((ax + 286 - 13)) $((ay + 11)) click 1
sleep 2
# "Grid setings".
click 50 495
sleep 2
shot grid-settings $(( (W - 229) / 2 )) $(( (H - 174) / 2 )) 229 174
# The sample charts at their own sizes, as the README and docs/rmchart-api.md show them.
(cd "$ROOT/build/win32/tools"
 for chart in "$ROOT"/samples/*.rmc "$ROOT/docs/images/bar-styles.rmc"; do
   name=$(basename "$chart" .rmc)
   wine ./rmcrender.exe "$(winepath -w "$chart")" "$(winepath -w "$out/$name.png")" >/dev/null
 done)
WINEPREFIX=$NU_WINEPREFIX wineserver -k
# Each picture has its window's size and more than a handful of colours.
for f in main-window:690x559 add-data:286x300 grid-settings:229x174; do
  name=${f%%:*} size=${f#*:}
  read -r got colours < <(identify -format '%wx%h %k\n' "$out/$name.png")
  [ "$got" = "$size" ] && [ "$colours" -gt 20 ] || { echo "screenshot $name.png: $got, $colours colours" >&2; exit 1; }
done
log "screenshots in $out"
