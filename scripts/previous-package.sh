#!/usr/bin/env bash
# Builds the application's installer of an older commit for the installer
# test's upgrade (tests/dist/installer.sh): checks REV out in a worktree of its
# own under build/, builds its win32 preset's installer there and keeps the
# setup.exe in build/previous (where tests/dist/CMakeLists.txt finds it).
#   scripts/previous-package.sh REV       e.g. the last release's tag or commit
source "$(dirname "$0")/common.sh"
rev=${1:?usage: previous-package.sh REV}
tree=$ROOT/build/previous-tree
git -C "$ROOT" worktree remove --force "$tree" 2>/dev/null || rm -rf "$tree"
git -C "$ROOT" worktree add --detach "$tree" "$rev" >/dev/null
trap 'git -C "$ROOT" worktree remove --force "$tree"' EXIT
(cd "$tree" && cmake --preset win32 >/dev/null && cmake --build --preset win32 ${NU_JOBS:+-j "$NU_JOBS"} --target installer)
mkdir -p "$ROOT/build/previous"
cp "$tree"/build/win32/chartdemo-*-setup.exe "$ROOT/build/previous/"
ls -l "$ROOT/build/previous"
