#!/usr/bin/env bash
# Builds every build and runs every test: the native one under the sanitizers,
# the Windows ones (win32: everything; win64: the charting library) under Wine
# and Xvfb, and the packages of scripts/package.sh installed and used.
# Every test runs once: a failure is a failure. A failed stage does not stop the
# stages that do not need it; the run ends with a summary of each stage (its
# time, the tests run and failed) and exits non-zero when any stage failed.
source "$(dirname "$0")/common.sh"
nu_install_packages
jobs=${NU_JOBS:-$(nproc)}
# The Windows tests spend most of their time waiting (for Wine's processes, for
# windows and messages): on a machine of few cores they run four at a time.
wine_jobs=$((jobs < 4 ? 4 : jobs))
logs=$ROOT/build/test-logs
mkdir -p "$logs"

summary=()
failed=0

# stage NAME COMMAND...: runs the command, notes its time and outcome for the
# summary; returns its exit code. CTest's counts come from its log (ctest_log).
stage() {
  local name=$1 start=$SECONDS rc=0 at=${#summary[@]}
  shift
  log "$name"
  summary+=("")
  "$@" || rc=$?
  local outcome=ok
  [ $rc -eq 0 ] || { outcome="FAILED (exit $rc)"; failed=1; }
  summary[at]=$(printf '%-34s %6ss  %s' "$name" $((SECONDS - start)) "$outcome")
  return $rc
}

# ctest_log LOG ARGS...: CTest with its output kept in LOG as well, and the
# counts of its last line ("N% tests passed, F tests failed out of T") and the
# names of the failed tests added to the summary.
ctest_log() {
  local out=$1 rc
  shift
  ctest "$@" 2>&1 | tee "$out"
  rc=${PIPESTATUS[0]}
  local counts
  counts=$(sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\2 run, \1 failed/p' "$out" | tail -1)
  summary+=("$(printf '%-34s %s' "  tests" "${counts:-no test count (see $out)}")")
  while IFS= read -r line; do
    summary+=("    $line")
  done < <(sed -n '/The following tests FAILED:/,$p' "$out" | sed -n 's/^[[:space:]]*\([0-9]* - .*\)/\1/p')
  return "$rc"
}

skip() {
  summary+=("$(printf '%-34s %7s  %s' "$1" - "not run: $2")")
  failed=1
}

if stage "native build (ASan + UBSan)" nu_build native; then
  stage "native tests" ctest_log "$logs/native.log" --preset native -j "$jobs" || true
else
  skip "native tests" "the build failed"
fi

win32=0 win64=0
stage "win32 build" nu_build win32 || win32=1
stage "win64 build (the charting library)" nu_build win64 || win64=1
if [ $win32 -eq 0 ] && [ $win64 -eq 0 ]; then
  # The SDK zip, the application zip and the installer, which tests below use.
  stage "packages" env NU_NO_BUILD=1 bash "$ROOT/scripts/package.sh" || true
else
  skip "packages" "a build failed"
fi
if [ $win32 -eq 0 ]; then
  # The README's screenshots, made again from this build under a Wine desktop
  # with window frames (its own Xvfb), and checked; at 96 and 144 DPI only, as
  # the DPI tests cover the others.
  stage "screenshots" env NU_NO_BUILD=1 NU_SHOT_DPIS="96 144" bash "$ROOT/scripts/screenshots.sh" \
    "$ROOT/build/win32/screenshots" || true
  nu_ensure_display
  nu_ensure_wine
  nu_ensure_dpi_prefixes
  nu_ensure_test_desktops
  stage "win32 tests" ctest_log "$logs/win32.log" --preset win32 -j "$wine_jobs" || true
else
  skip "screenshots" "the win32 build failed"
  skip "win32 tests" "the win32 build failed"
fi
if [ $win64 -eq 0 ]; then
  nu_ensure_display
  nu_ensure_wine64
  nu_ensure_test_desktops64
  stage "win64 tests" ctest_log "$logs/win64.log" --preset win64 -j "$wine_jobs" || true
else
  skip "win64 tests" "the win64 build failed"
fi

stage "format check" bash "$ROOT/scripts/check-format.sh" || true

printf '\n== summary (logs in %s)\n' "$logs"
printf '%s\n' "${summary[@]}"
if [ $failed -ne 0 ]; then
  printf 'FAILED\n'
  exit 1
fi
printf 'PASSED\n'
