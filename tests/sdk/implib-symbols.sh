#!/usr/bin/env bash
# The import libraries of rmchart.dll against rmchart.def and the DLL's exports:
#   implib-symbols.sh DEF DLL MINGW_IMPLIB MSVC_IMPLIB x86|x64
# Every function of the .def must be in both libraries under the names a caller
# of rmchart.h links (32-bit: _RMC_DRAW@4 and __imp__RMC_DRAW@4; 64-bit: RMC_DRAW
# and __imp_RMC_DRAW), importing the undecorated export (RMC_DRAW), which the
# DLL must export; the 32-bit MSVC library must import it by its undecorated name.
set -euo pipefail
def=$1 dll=$2 mingw=$3 msvc=$4 arch=$5
fail=0
no() { echo "FAIL: $*"; fail=1; }

mapfile -t entries < <(sed -n 's/^  \(RMC_[A-Z]*\(@[0-9]*\)\?\)$/\1/p' "$def")
[ ${#entries[@]} -ge 40 ] || no "only ${#entries[@]} entries read from $def"
exports=$(llvm-objdump -p "$dll" | sed -n 's/^ *[0-9]\+ \+0x[0-9a-f]\+ \+\(RMC_[A-Z]*\)$/\1/p' | sort)
[ "$(wc -l <<<"$exports")" -eq ${#entries[@]} ] || no "the DLL exports $(wc -l <<<"$exports") names, the .def ${#entries[@]}"
for e in "${entries[@]}"; do grep -qx "${e%@*}" <<<"$exports" || no "the DLL does not export ${e%@*}"; done
for lib in "$mingw" "$msvc"; do
  [ -f "$lib" ] || { no "$lib missing"; continue; }
  syms=$(llvm-nm "$lib" 2>/dev/null | awk '{print $NF}' | sort -u)
  for e in "${entries[@]}"; do
    name=${e%@*}
    if [ "$arch" = x86 ]; then
      want=("_$e" "__imp__$e")
    else
      want=("$name" "__imp_$name")
    fi
    for w in "${want[@]}"; do grep -qxF "$w" <<<"$syms" || no "$lib lacks $w"; done
  done
done
# The names the MinGW library's members import (their .idata$6 sections, the
# hint and the name), read from the dump's text column and joined per member.
imported=$(llvm-objdump -s -j '.idata$6' "$mingw" | awk '
  /^Contents of section/ { if (t != "") print t; t = ""; next }
  /^ [0-9a-f]+ / { t = t substr($0, 44) }
  END { if (t != "") print t }')
n=$(grep -o 'RMC_[A-Z]*[@0-9]*' <<<"$imported" | grep -vc '@' || true)
[ "$n" -eq ${#entries[@]} ] || no "$mingw: $n of ${#entries[@]} imports by undecorated name"
if [ "$arch" = x86 ]; then
  # A short-import member per function, each importing the name without "_" and "@n".
  n=$(llvm-readobj "$msvc" | grep -c 'Name type: undecorate' || true)
  [ "$n" -eq ${#entries[@]} ] || no "$msvc: $n of ${#entries[@]} imports by undecorated name"
fi
[ $fail -eq 0 ] && echo "ok: ${#entries[@]} functions in $(basename "$mingw") and $(basename "$msvc") ($arch)"
exit $fail
