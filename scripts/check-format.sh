#!/usr/bin/env bash
# Fails when a C or C++ file of the project is not laid out as .clang-format says.
# The files are the tracked ones (so build/ is never among them); nothing of a
# third party is kept in the tree. To lay them out:
#   git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format -i
source "$(dirname "$0")/common.sh"
cd "$ROOT"
log "format check (clang-format $(clang-format --version | grep -o '[0-9][0-9.]*' | head -n1))"
if ! git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror; then
  log "unformatted files; lay them out with: git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format -i"
  exit 1
fi
