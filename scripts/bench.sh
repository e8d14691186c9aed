#!/usr/bin/env bash
# Builds the benchmarks optimised, without sanitizers, and runs them.
source "$(dirname "$0")/common.sh"
nu_install_packages
nu_build bench
for b in "$ROOT"/build/bench/bench/*/bench_*; do
  [ -x "$b" ] && "$b" "$@"
done
