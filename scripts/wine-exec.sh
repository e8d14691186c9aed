# Sourced by scripts/wine-run.sh and wine-run64.sh: nu_wine_exec LOADER ARGS...
# runs the Windows program, passes its output and errors on as they come and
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
