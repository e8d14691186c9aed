# Sourced by scripts/wine-run.sh and wine-run64.sh.
#
# nu_wine_prefix PREFIX: exports WINEPREFIX (and DISPLAY): the copy of PREFIX at the
# DPI NU_WINE_DPI names, or, for a test that CTest gave a test desktop
# (cmake/desktops.json; CTEST_RESOURCE_GROUP_0_DESKTOPS), that desktop's prefix and
# display (scripts/common.sh's nu_ensure_test_desktops); a test that wants one
# (NU_DESKTOP_INPUT) run without CTest's desktops gets the first. Else PREFIX itself
# and the caller's display.
nu_wine_prefix() {
  local prefix=$1 desktop="" display
  if [[ ${CTEST_RESOURCE_GROUP_0_DESKTOPS:-} =~ id:([a-z0-9_]+) ]]; then
    desktop=${BASH_REMATCH[1]}
  elif [ -n "${NU_DESKTOP_INPUT:-}" ]; then
    desktop=d0
  fi
  if [ -n "${NU_WINE_DPI:-}" ]; then
    prefix=$prefix-dpi$NU_WINE_DPI
  elif [ -n "$desktop" ] && [ -f "$prefix-desktop-$desktop/.nu-display" ]; then
    display=$(cat "$prefix-desktop-$desktop/.nu-display")
    if [ -e "/tmp/.X11-unix/X${display#:}" ]; then
      prefix=$prefix-desktop-$desktop
      export DISPLAY=$display
    fi
  fi
  export WINEPREFIX=$prefix
  export WINEDEBUG=${WINEDEBUG:--all}
}

# nu_wine_exec LOADER ARGS... runs the Windows program, passes its output and errors on as they come and
# exits with its exit code. The program writes into files, not into our
# caller's pipes: a Wine process it starts on the way (wineserver, services,
# explorer when they are not running yet) inherits the program's output, lives
# on after it and would hold the pipe open, and CTest waits for a test's pipe
# to close until the test's timeout, long after the test has ended.
nu_wine_exec() {
  local dir rc
  dir=$(mktemp -d "${TMPDIR:-/tmp}/nu-wine.XXXXXX") || exit 1
  # Made here, before the followers start: the program's own redirection opens
  # them only once its process runs.
  : >"$dir/out"
  : >"$dir/err"
  "$@" >>"$dir/out" 2>>"$dir/err" &
  local pid=$!
  trap 'kill $pid 2>/dev/null' TERM INT HUP
  tail -c +1 -f --pid=$pid "$dir/out" &
  local out=$!
  tail -c +1 -f --pid=$pid "$dir/err" >&2 &
  local err=$!
  wait $pid
  rc=$?
  wait $out $err
  rm -rf "$dir"
  exit $rc
}
