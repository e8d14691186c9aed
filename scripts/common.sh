# Sourced by the other scripts: paths, package set-up, Wine prefix and display.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export NU_WINEPREFIX=${NU_WINEPREFIX:-$ROOT/build/wineprefix}
export NU_WINEPREFIX64=${NU_WINEPREFIX64:-$ROOT/build/wineprefix64}

PACKAGES=(cmake ninja-build g++ clang libclang-rt-14-dev
  g++-mingw-w64-i686 g++-mingw-w64-x86-64-posix wine wine32:i386 wine64 xvfb xauth fonts-wine fonts-liberation
  llvm lld nsis unzip pkgconf
  googletest libbenchmark-dev nlohmann-json3-dev imagemagick xdotool zip jq locales clang-format
  librsvg2-bin libxml2-utils libexpat1-dev)
# The exact number reader of chart files and column values (header-only).
PACKAGES+=(libfast-float-dev)

log() { printf '== %s\n' "$*" >&2; }

# Installs the system packages that are missing (apt, with the i386 architecture
# that 32-bit Wine needs). Does nothing when all are there.
nu_install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  if [ ${#missing[@]} -gt 0 ]; then
    log "installing: ${missing[*]}"
    dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
  # The tests run the program under Wine with LC_ALL=ru_RU.UTF-8 (ANSI code
  # page 1251), en_US.UTF-8 (1252) and ja_JP.UTF-8 (932). Without the locale
  # on the system, Wine's Unix side falls back to ASCII and cannot make a file
  # whose name has letters beyond it.
  local loc
  for loc in ru_RU en_US ja_JP; do
    if ! locale -a 2>/dev/null | grep -qix "$loc.utf8"; then
      log "generating the $loc.UTF-8 locale"
      $sudo localedef -i $loc -f UTF-8 $loc.UTF-8
    fi
  done
}

# A display for Wine: the caller's, or an Xvfb of our own that ends with the script
# (its screen NU_SCREEN, 1280x1024x24 by default).
nu_ensure_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  nu_start_xvfb
  export DISPLAY=$NU_NEW_DISPLAY
}

# Starts an Xvfb, which ends with the script; NU_NEW_DISPLAY names it. Xvfb
# takes the first free display number itself and tells it once it accepts
# connections (-displayfd): two scripts starting one at the same moment never
# end up on the same display.
nu_start_xvfb() {
  local said n=""
  said=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${NU_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$said" >/dev/null 2>&1 &
  NU_XVFB_PIDS+=($!)
  trap 'nu_cleanup' EXIT
  for _ in $(seq 100); do
    n=$(head -n 1 "$said")
    [ -n "$n" ] && break
    sleep 0.1
  done
  rm -f "$said"
  [ -n "$n" ] || { echo "Xvfb did not start" >&2; return 1; }
  NU_NEW_DISPLAY=:$n
}
NU_XVFB_PIDS=()

nu_cleanup() {
  WINEPREFIX=$NU_WINEPREFIX wineserver -k >/dev/null 2>&1 || true
  local dpi
  for dpi in "${NU_DPIS[@]}"; do
    [ -d "$NU_WINEPREFIX-dpi$dpi" ] && WINEPREFIX=$NU_WINEPREFIX-dpi$dpi wineserver -k >/dev/null 2>&1 || true
  done
  [ -d "$NU_WINEPREFIX64" ] && WINEPREFIX=$NU_WINEPREFIX64 wineserver -k >/dev/null 2>&1 || true
  for dpi in "${NU_DPIS[@]}"; do
    [ -d "$NU_WINEPREFIX64-dpi$dpi" ] && WINEPREFIX=$NU_WINEPREFIX64-dpi$dpi wineserver -k >/dev/null 2>&1 || true
  done
  local desktop
  for desktop in "$NU_WINEPREFIX"-desktop-* "$NU_WINEPREFIX64"-desktop-*; do
    [ -d "$desktop" ] && WINEPREFIX=$desktop wineserver -k >/dev/null 2>&1 || true
  done
  local pid
  for pid in "${NU_XVFB_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
}

# The faces the program asks for, from Debian's fonts-wine, copied into the
# prefix's Fonts folder (a new prefix does not see /usr/share/wine/fonts): GDI
# then maps "Tahoma", "Marlett" and "MS Sans Serif" to themselves instead of
# Liberation Sans, GDI+ finds "Tahoma" (FontFamily fails without it), and the
# title bars' buttons show Marlett's glyphs instead of "0 1 r". Not tahomabd.ttf:
# with it, Wine's GDI+ draws bold Tahoma in the regular glyphs at the bold face's
# widths (gapped words); without it GDI and GDI+ make a bold of their own. "MS Sans Serif"
# is Wine's bitmap face with Windows' metrics, one file per code page (sserife*.fon
# and ssee*.fon; Wine takes the one of the locale's ANSI code page). Copies only
# what is missing or different, so it also brings an older prefix up to date.
nu_install_wine_fonts() {
  local src=/usr/share/wine/fonts dst=$WINEPREFIX/drive_c/windows/Fonts f
  mkdir -p "$dst"
  for f in "$src"/tahoma.ttf "$src"/marlett.ttf "$src"/sserife*.fon "$src"/ssee*.fon; do
    [ -f "$f" ] || { log "missing $f (package fonts-wine)"; continue; }
    cmp -s "$f" "$dst/$(basename "$f")" || cp "$f" "$dst/"
  done
}

# The project's own 32-bit Wine prefix, made once; wineserver kept warm so that
# every test exe starts fast.
nu_ensure_wine() {
  export WINEPREFIX=$NU_WINEPREFIX WINEARCH=win32 WINEDEBUG=-all
  nu_prepare_wine_prefix
}

# The 64-bit prefix the win64 build's tests run in (scripts/wine-run64.sh), and
# its copies at the other DPIs; the caller's Wine variables stay those of the
# 32-bit prefix.
nu_ensure_wine64() {
  (
    export WINEPREFIX=$NU_WINEPREFIX64 WINEARCH=win64 WINEDEBUG=-all
    nu_prepare_wine_prefix
    nu_ensure_dpi_prefixes "$NU_WINEPREFIX64"
  )
}

# Makes the prefix WINEPREFIX of the architecture WINEARCH once and brings it up to date.
nu_prepare_wine_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    log "creating Wine prefix $WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
  fi
  nu_install_wine_fonts
  wineserver -p >/dev/null 2>&1 || true
  # Without a window manager, Wine waits for one each time a managed top-level
  # window is hidden or destroyed (2 s a time): let Wine manage none.
  if ! grep -q '"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1 || true
  fi
  # Start Wine's own long-lived processes (services, explorer) now, detached
  # from our pipes: started by a test exe they would inherit its stdout and
  # CTest would wait for that pipe to close long after the test has ended.
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

# The DPIs besides 96 that the tests and screenshots run at, one Wine prefix
# each ($NU_WINEPREFIX-dpiN): Wine reads the DPI (HKCU\Control Panel\Desktop
# LogPixels) once when its processes start, and has one DPI for every
# monitor, so each DPI needs its own prefix and wineserver. The one list of
# them: cmake/Project.cmake reads this line for the tests' DPIS runs.
NU_DPIS=(120 144 192)

# Makes the DPI prefixes from the main one (nu_ensure_wine first): hard links
# for the files Wine only reads (its DLLs and programs, the fonts), copies of
# the rest (registry, ini files, the users' folders), then LogPixels. Made once;
# the fonts are brought up to date on every call, and each wineserver kept warm.
nu_ensure_dpi_prefixes() {
  local base=${1:-$NU_WINEPREFIX} dpi dst
  for dpi in "${NU_DPIS[@]}"; do
    dst=$base-dpi$dpi
    if [ ! -f "$dst/.nu-logpixels-$dpi" ]; then
      log "creating Wine prefix $dst (LogPixels $dpi)"
      nu_copy_prefix "$dst" "$base"
      WINEPREFIX=$dst wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        </dev/null >/dev/null 2>&1
      WINEPREFIX=$dst wineserver -k >/dev/null 2>&1 || true
      WINEPREFIX=$dst wineserver -w
      touch "$dst/.nu-logpixels-$dpi"
    fi
    WINEPREFIX=$dst nu_install_wine_fonts
    WINEPREFIX=$dst wineserver -p >/dev/null 2>&1 || true
    WINEPREFIX=$dst wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  done
}

# A copy of the prefix src (the main one by default) at dst: hard links for the
# files Wine only reads (its DLLs and programs, the fonts), copies of the rest
# (registry, ini files, the users' folders).
nu_copy_prefix() {
  local dst=$1 src=${2:-$NU_WINEPREFIX} f
  rm -rf "$dst"
  cp -al "$src" "$dst"
  rm -f "$dst/wineserver"
  while IFS= read -r -d '' f; do
    cp -p "$f" "$f.nu-copy" && mv -f "$f.nu-copy" "$f"
  done < <(find "$dst" -type f ! -iregex '.*\.\(dll\|exe\|drv\|sys\|ocx\|cpl\|acm\|tlb\|nls\|ttf\|fon\|ax\|ds\|mui\)' -print0)
}

# The test desktops (cmake/desktops.json: CTest hands each test that asks for
# one a desktop of its own): an X display and a Wine server each
# ($NU_WINEPREFIX-desktop-ID, the display in its .nu-display), for the tests
# that use the keyboard focus, the pointer, the clipboard or the foreground
# window, so that no window of a test beside them can take the focus, the
# pointer's moves or the clipboard. scripts/wine-run.sh starts such a test on
# the desktop CTest gave it (nu_ensure_wine first).
nu_ensure_test_desktops() {
  local id dst
  for id in $(grep -o '"id": *"[a-z0-9_]*"' "$ROOT/cmake/desktops.json" | sed 's/.*"\([a-z0-9_]*\)"$/\1/'); do
    dst=$NU_WINEPREFIX-desktop-$id
    if [ ! -f "$dst/.nu-desktop" ]; then
      log "creating Wine prefix $dst (test desktop $id)"
      nu_copy_prefix "$dst"
      touch "$dst/.nu-desktop"
    fi
    WINEPREFIX=$dst nu_install_wine_fonts
    # An Xvfb of this script's own, never one a display number left by an earlier
    # script names: that one may by now be another script's, which ends it.
    nu_start_xvfb
    echo "$NU_NEW_DISPLAY" > "$dst/.nu-display"
    WINEPREFIX=$dst wineserver -p >/dev/null 2>&1 || true
    DISPLAY=$(cat "$dst/.nu-display") WINEPREFIX=$dst wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  done
}

# The same desktops for the win64 build's tests (scripts/wine-run64.sh): a copy
# of the 64-bit prefix on each test desktop's display (a Wine server of its
# own; the two builds' tests never run at the same time). After
# nu_ensure_test_desktops and nu_ensure_wine64.
nu_ensure_test_desktops64() {
  local desktop dst
  for desktop in "$NU_WINEPREFIX"-desktop-*; do
    [ -f "$desktop/.nu-display" ] || continue
    dst=$NU_WINEPREFIX64-desktop-${desktop##*-desktop-}
    if [ ! -f "$dst/.nu-desktop" ]; then
      log "creating Wine prefix $dst (64-bit test desktop)"
      nu_copy_prefix "$dst" "$NU_WINEPREFIX64"
      touch "$dst/.nu-desktop"
    fi
    WINEPREFIX=$dst nu_install_wine_fonts
    cp "$desktop/.nu-display" "$dst/.nu-display"
    WINEPREFIX=$dst wineserver -p >/dev/null 2>&1 || true
    DISPLAY=$(cat "$dst/.nu-display") NU_WINEPREFIX64=$dst "$ROOT/scripts/wine-run64.sh" cmd /c exit \
      </dev/null >/dev/null 2>&1 || true
  done
}

# NU_JOBS, when set, caps the parallel jobs of the builds and of CTest (a
# machine shared by several builds); by default Ninja and CTest take every core.
nu_build() {
  local preset=$1; shift
  cmake --preset "$preset" >/dev/null || return
  cmake --build --preset "$preset" ${NU_JOBS:+-j "$NU_JOBS"} "$@"
}
