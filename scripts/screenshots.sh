#!/usr/bin/env bash
# Makes the README's screenshots of the three windows at 96 DPI and at each DPI
# of NU_DPIS (common.sh), each in its own Wine prefix: the program runs in a
# Wine desktop window (which draws window frames without a window manager),
# xdotool clicks the buttons that open the child windows, ImageMagick cuts
# each window out of the screen. Writes {main-window,add-data,grid-settings}.png
# (96 DPI) and the same names ending in -120, -144 and -192 into the folder
# given (docs/images when none is), and the sample charts' pictures rendered by
# rmcrender (the five samples and bar-styles.rmc); scripts/test.sh makes them
# on every run into build/win32/screenshots and checks them.
source "$(dirname "$0")/common.sh"
out=${1:-$ROOT/docs/images}
if [ -z "${NU_NO_BUILD:-}" ]; then
  nu_install_packages
  nu_build win32 --target chartdemo rmcrender rmchart_samples
fi
unset DISPLAY NU_XVFB_PID
# Room for the Wine desktop at the largest DPI (1024 x 768 at 96 DPI, scaled).
NU_SCREEN=2100x1600x24 nu_ensure_display
nu_ensure_wine
nu_ensure_dpi_prefixes
mkdir -p "$out"

# A length at 96 DPI at the DPI of the shots being taken (rounded as Win32's MulDiv).
s() { echo $(( ($1 * dpi + 48) / 96 )); }

# The three windows at one DPI: the windows' sizes, places and the points
# clicked are the schemes' 96-DPI ones scaled, as the window layer scales them.
shots_at() {
  dpi=$1
  local suffix="" prefix=$NU_WINEPREFIX
  if [ "$dpi" != 96 ]; then suffix=-$dpi prefix=$NU_WINEPREFIX-dpi$dpi; fi
  local W H mw mh frame_x frame_y
  W=$(s 1024) H=$(s 768) mw=$(s 690) mh=$(s 559)
  (cd "$ROOT/build/win32/app" &&
   LC_ALL=ru_RU.UTF-8 WINEPREFIX=$prefix wine explorer /desktop=shots,${W}x${H} chartdemo.exe >/dev/null 2>&1 &)
  # The desktop window sits at the top left of the X screen; the forms are
  # centred in it.
  frame_x=$(( (W - mw) / 2 )) frame_y=$(( (H - mh) / 2 ))
  # Wait until the main window has drawn itself (many colours where it stands).
  for _ in $(seq 60); do
    n=$(import -window root -crop "${mw}x${mh}+$frame_x+$frame_y" +repage png:- 2>/dev/null |
        identify -format '%k' - 2>/dev/null || echo 0)
    [ "${n:-0}" -gt 200 ] && break
    sleep 0.5
  done
  sleep 2
  shot() {  # name x y width height
    import -window root -crop "$4x$5+$2+$3" +repage "$out/$1$suffix.png"
  }
  click() {  # client x y of the main window at 96 DPI; the frame and caption are Wine's at the DPI
    xdotool mousemove $((frame_x + $(s 4) + $(s $1))) $((frame_y + $(s 23) + $(s $2))) click 1
    sleep 2
  }
  shot main-window $frame_x $frame_y $mw $mh
  # "Set Data": the window fills its memo, then it is cut out and closed by its close box.
  local aw ah ax ay
  aw=$(s 286) ah=$(s 300)
  ax=$(( (W - aw) / 2 )) ay=$(( (H - ah) / 2 ))
  click 50 365
  sleep 4
  shot add-data $ax $ay $aw $ah
  xdotool mousemove $((ax + aw - $(s 13))) $((ay + $(s 11))) click 1
  sleep 2
  # "Grid setings".
  click 50 495
  sleep 2
  shot grid-settings $(( (W - $(s 229)) / 2 )) $(( (H - $(s 174)) / 2 )) "$(s 229)" "$(s 174)"
  WINEPREFIX=$prefix wineserver -k
  # Each picture has its window's size and more than a handful of colours.
  for f in main-window:690x559 add-data:286x300 grid-settings:229x174; do
    local name=${f%%:*} size=${f#*:} want got colours
    want=$(s "${size%x*}")x$(s "${size#*x}")
    read -r got colours < <(identify -format '%wx%h %k\n' "$out/$name$suffix.png")
    [ "$got" = "$want" ] && [ "$colours" -gt 20 ] ||
      { echo "screenshot $name$suffix.png: $got, $colours colours" >&2; exit 1; }
  done
}

# NU_SHOT_DPIS, when set, names the DPIs to take (scripts/test.sh checks two).
for d in ${NU_SHOT_DPIS:-96 ${NU_DPIS[*]}}; do shots_at "$d"; done
# The sample charts at their own sizes, as the README and docs/rmchart-api.md show them.
(cd "$ROOT/build/win32/tools"
 for chart in "$ROOT"/samples/*.rmc "$ROOT/docs/images/bar-styles.rmc"; do
   name=$(basename "$chart" .rmc)
   wine ./rmcrender.exe "$(winepath -w "$chart")" "$(winepath -w "$out/$name.png")" >/dev/null
 done)
WINEPREFIX=$NU_WINEPREFIX wineserver -k
log "screenshots in $out"
