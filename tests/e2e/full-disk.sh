#!/bin/sh
# Fixture of the full-disk save test: "setup DIR" mounts a 256 KB tmpfs on
# DIR, puts a previous chart file there and fills the rest up to a few KB;
# "cleanup DIR" unmounts it. Without the right to mount, setup writes the
# reason to DIR/why and the test skips.
set -u
cmd=$1 dir=$2
case $cmd in
setup)
  umount "$dir" 2>/dev/null
  rm -rf "$dir" && mkdir -p "$dir" || exit 1
  if ! err=$(mount -t tmpfs -o size=256k tmpfs "$dir" 2>&1); then
    echo "mount failed: $err" > "$dir/why"
    exit 0
  fi
  cp "$3" "$dir/previous.rmc" || exit 1
  # Fill in 4 KB steps until the file system refuses, then free one step:
  # room for a small temporary file, not for a whole chart.
  i=0
  while dd if=/dev/zero of="$dir/fill$i" bs=4096 count=1 2>/dev/null; do i=$((i + 1)); done
  rm -f "$dir/fill$i" "$dir/fill$((i - 1))"
  touch "$dir/mounted"
  ;;
cleanup)
  umount "$dir" 2>/dev/null
  rm -rf "$dir"
  ;;
esac
exit 0
