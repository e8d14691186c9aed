#!/bin/sh
# Fixture of the read-only folder save test: "setup DIR APPDIR" makes DIR a copy
# of the program's folder APPDIR that cannot be written to; "cleanup DIR" undoes it.
# Checked under Wine 8: Wine run by root writes into a folder of mode 555 (root
# ignores the permission bits), and a folder's read-only attribute (attrib +r)
# changes nothing (the mode stays 755; on Windows too, that attribute does not
# stop new files). What root cannot write to is a read-only file system, so as
# root DIR is a tmpfs filled with the copy and mounted again read-only; as
# another user, mode 555 does it.
# DIR.how names the way taken, or why there is none (the test then skips).
set -u
cmd=$1 dir=$2
case $cmd in
setup)
  umount "$dir" 2>/dev/null
  chmod -R u+w "$dir" 2>/dev/null
  rm -rf "$dir" "$dir.how" && mkdir -p "$dir" || exit 1
  if [ "$(id -u)" -eq 0 ]; then
    if ! err=$(mount -t tmpfs -o size=64m tmpfs "$dir" 2>&1); then
      echo "none: mount failed: $err" > "$dir.how"
      exit 0
    fi
    cp "$3"/*.exe "$3"/*.dll "$3"/*.rmc "$3"/*.jpg "$dir"/ || exit 1
    if ! err=$(mount -o remount,ro "$dir" 2>&1); then
      echo "none: remount failed: $err" > "$dir.how"
      exit 0
    fi
    echo "read-only tmpfs" > "$dir.how"
  else
    cp "$3"/*.exe "$3"/*.dll "$3"/*.rmc "$3"/*.jpg "$dir"/ || exit 1
    chmod -R a-w "$dir"
    echo "mode 555" > "$dir.how"
  fi
  ;;
cleanup)
  umount "$dir" 2>/dev/null
  chmod -R u+w "$dir" 2>/dev/null
  rm -rf "$dir" "$dir.how"
  ;;
esac
exit 0
