#!/usr/bin/env bash
# Runs the benchmarks: the native ones (Google Benchmark, optimised build
# without sanitizers), then the Windows ones (GDI+, real controls, the whole
# application) under Wine, and ends with one table of every ratio against
# its baseline. Extra arguments go to the native benchmarks.
source "$(dirname "$0")/common.sh"
OUT=$ROOT/build/bench-results
mkdir -p "$OUT"
rm -rf "${OUT:?}"/*

nu_install_packages
# Only the benchmarks: the optimised build of everything trips GCC's
# -Wrestrict false positives in some tests, which are not needed here.
# A cache left from another compiler (CMake then starts it afresh without the
# preset's values) would time a debug build with sanitizers: start it anew.
cache=$ROOT/build/bench/CMakeCache.txt
fresh=()
if [ -f "$cache" ] && ! { grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$cache" &&
  grep -qx 'NU_SANITIZE:BOOL=OFF' "$cache"; }; then
  fresh=(--fresh)
fi
cmake --preset bench "${fresh[@]}" >/dev/null
mapfile -t targets < <(cmake --build --preset bench --target help | sed -n 's/^\(bench_[a-z0-9_]*\): .*/\1/p')
cmake --build --preset bench --target "${targets[@]}"
for b in "$ROOT"/build/bench/bench/*/bench_*; do
  [ -x "$b" ] || continue
  # In the results folder: some write their test files to the working folder.
  name=$(basename "$b")
  if [ "$name" = bench_core ] || [ "$name" = bench_rows ]; then
    # Repeated, so that the summary has a median, best and worst of each.
    (cd "$OUT" && "$b" --benchmark_repetitions=5 --benchmark_out="$OUT/$name.json" \
      --benchmark_out_format=json "$@")
  else
    (cd "$OUT" && "$b" "$@")
  fi
done
nu_build win32
nu_ensure_display
nu_ensure_wine
for b in "$ROOT"/build/win32/bench/*/bench_*.exe; do
  [ -f "$b" ] || continue
  name=$(basename "$b" .exe)
  log "$name"
  # The same system code page as the first run of the tests (Wine takes it
  # from the locale of the first process); the program's texts need none.
  (cd "$(dirname "$b")" && LC_ALL=ru_RU.UTF-8 wine "./$name.exe") | tee "$OUT/$name.txt" ||
    log "$name failed"
done

# ---- summary: every figure against its baseline, as a markdown table
summary() {
  echo "| figure | median | baseline | baseline median | ratio |"
  echo "|---|---:|---|---:|---:|"
  for ratios in bench_app.txt bench_rmchart_load.txt bench_rmchart_bigseries.txt bench_rmchart_resize.txt; do
    [ -f "$OUT/$ratios" ] || continue
    grep '^RATIO|' "$OUT/$ratios" | tr -d '\r' |
      while IFS='|' read -r _ figure value unit base bvalue ratio; do
        printf '| %s | %s %s | %s | %s %s | %s |\n' "$figure" "$value" "$unit" "$base" "$bvalue" "$unit" "$ratio"
      done
  done
  if [ -f "$OUT/bench_core.json" ]; then
    # Medians of the repetitions; best and worst of the single runs.
    jq -r '
      def med(n): [.benchmarks[] | select(.run_name == n and .aggregate_name == "median")][0].real_time;
      def runs(n): [.benchmarks[] | select(.run_name == n and .run_type == "iteration") | .real_time];
      def fig(n): "\(med(n) * 1000 | round / 1000) ns (best \(runs(n) | min * 1000 | round / 1000), worst \(runs(n) | max * 1000 | round / 1000))";
      def row(what; a; b): select(med(a) != null and med(b) != null) |
        "| \(what) | \(fig(a)) | direct: \(b) | \(fig(b)) | \(med(a) / med(b) * 100 | round / 100) |";
      (row("dispatch: FireEvent through a link"; "BM_FireEventThroughLink"; "BM_DirectVirtualCall")),
      (row("dispatch: forward chain of four links"; "BM_ForwardChainOfFour"; "BM_NestedDirectCallsOfFour"))
    ' "$OUT/bench_core.json"
  fi
  if [ -f "$OUT/bench_rows.json" ]; then
    jq -r '
      def med(n): [.benchmarks[] | select(.run_name == n and .aggregate_name == "median")][0].real_time / 1000;
      def row(what; a; b): select(med(a) != null and med(b) != null) |
        "| \(what) | \(med(a) * 100 | round / 100) us | strtod loop | \(med(b) * 100 | round / 100) us | \(med(a) / med(b) * 100 | round / 100) |";
      (row("column reads 76 data rows"; "BM_ColumnReadsRows/76"; "BM_StrtodLoop/76")),
      (row("column reads 100,000 data rows"; "BM_ColumnReadsRows/100000"; "BM_StrtodLoop/100000"))
    ' "$OUT/bench_rows.json"
  fi
}
log "summary: each figure against its baseline (medians; ratio = figure / baseline)"
summary | tee "$OUT/summary.md"
