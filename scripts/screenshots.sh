#!/usr/bin/env bash
# Makes the README's screenshots of the three windows: the program runs in a
# Wine desktop window (which draws window frames without a window manager),
# xdotool clicks the buttons that open the child windows, ImageMagick cuts
# each window out of the screen. Writes docs/images/{main-window,add-data,grid-settings}.png.
source "$(dirname "$0")/common.sh"
nu_install_packages
nu_build win32 --target chartdemo rmchart_samples
unset DISPLAY
nu_ensure_display
nu_ensure_wine
out=$ROOT/docs/images
mkdir -p "$out"
W=1024 H=768
cd "$ROOT/build/win32/app"
LC_ALL=ru_RU.UTF-8 wine explorer /desktop=shots,${W}x${H} chartdemo.exe >/dev/null 2>&1 &
sleep 8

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
WINEPREFIX=$NU_WINEPREFIX wineserver -k
