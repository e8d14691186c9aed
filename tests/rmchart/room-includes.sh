#!/usr/bin/env bash
# The charting library's rooms include one way: a file includes only its own room
# and the rooms below it, in the order platform, model, format, layout, render, api
# (rmchart/*/README.md, docs/architecture.md). Prints each include that runs up.
#   tests/rmchart/room-includes.sh [RMCHART_DIR]
set -euo pipefail
dir=${1:-$(cd "$(dirname "$0")/../../rmchart" && pwd)}
rooms=(platform model format layout render api)
rank() { local i; for i in "${!rooms[@]}"; do [ "${rooms[$i]}" = "$1" ] && echo "$i" && return; done; echo -1; }
bad=0
for room in "${rooms[@]}"; do
  own=$(rank "$room")
  for f in "$dir/$room"/*; do
    [ -f "$f" ] || continue
    while IFS= read -r line; do
      to=$(sed -n 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"\(rmchart/\)\{0,1\}\([a-z]*\)/.*|\2|p' <<<"$line")
      [ -n "$to" ] || continue
      r=$(rank "$to")
      [ "$r" -ge 0 ] || continue
      if [ "$r" -gt "$own" ]; then
        echo "$room/$(basename "$f") includes $to: $line"
        bad=1
      fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$f")
  done
done
[ $bad -eq 0 ] && echo "the rooms include one way"
exit $bad
