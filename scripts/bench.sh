#!/usr/bin/env bash
# Runs the benchmarks: the native ones (Google Benchmark, optimised build
# without sanitizers), then the Windows ones (GDI+, real controls) under Wine.
# Extra arguments go to the native benchmarks.
source "$(dirname "$0")/common.sh"
nu_install_packages
nu_build bench
for b in "$ROOT"/build/bench/bench/*/bench_*; do
  [ -x "$b" ] && "$b" "$@"
done
nu_build win32
nu_ensure_display
nu_ensure_wine
for b in "$ROOT"/build/win32/bench/*/bench_*.exe; do
  [ -f "$b" ] || continue
  log "$(basename "$b")"
  (cd "$(dirname "$b")" && wine "./$(basename "$b")")
done
