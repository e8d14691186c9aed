#!/usr/bin/env bash
# rmchart.h compiled as programs include it (tests/sdk/header_orders.c): with
# <windows.h> before it, after it and not at all, as C99 and as C++17, by the
# MinGW compilers of both widths, and by clang for the MSVC targets, which has
# no Windows headers here: the header must stand on its own there.
#   header-orders.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$(cd "$1" && pwd) build=$2
work=$build/sdk-header-orders
rm -rf "$work"
mkdir -p "$work"
test_c=$src/tests/sdk/header_orders.c
inc=(-I"$src/rmchart")
strict=(-Wall -Wextra -Werror -pedantic)
checked=0
compile() { # LABEL COMPILER ARGS...
  local label=$1
  shift
  if ! "$@" -c "$test_c" -o "$work/out.o" 2>"$work/err.txt"; then
    echo "FAIL: $label"
    cat "$work/err.txt"
    exit 1
  fi
  checked=$((checked + 1))
}
for prefix in i686-w64-mingw32 x86_64-w64-mingw32; do
  for order in 0 1 2 3; do
    compile "$prefix C99, order $order" "$prefix-gcc" -std=c99 "${strict[@]}" "${inc[@]}" -DORDER=$order -DHAVE_WINDOWS_H
    compile "$prefix C++17, order $order" "$prefix-g++" -x c++ -std=c++17 "${strict[@]}" "${inc[@]}" \
      -DORDER=$order -DHAVE_WINDOWS_H
  done
done
for target in i686-pc-windows-msvc x86_64-pc-windows-msvc; do
  for order in 0 1; do
    compile "$target C, order $order" clang --target=$target -ffreestanding -std=c99 "${strict[@]}" "${inc[@]}" \
      -DORDER=$order
    compile "$target C++, order $order" clang --target=$target -ffreestanding -x c++ -std=c++17 "${strict[@]}" \
      "${inc[@]}" -DORDER=$order
  done
done
echo "ok: $checked compilations"
