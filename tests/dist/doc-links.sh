#!/usr/bin/env bash
# The documents of a package as its reader has them, unpacked and nothing else:
#   doc-links.sh PACKAGE.zip
# every link and picture a Markdown document of the package names
# ([..](file), ![..](file)) is a file of the package, every document a text
# names (x.md, also in README.txt) is one of its documents, and no document
# sends its reader to a folder of the project's sources that the package does
# not hold (tools/, scripts/, build/, fuzz/, tests/, rmchart/rmchart.h).
set -euo pipefail
zip=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
top=$work/$(basename "$zip" .zip)
[ -d "$top" ] || { echo "FAIL: $(basename "$zip") has no folder $(basename "$zip" .zip)"; exit 1; }
bad=0
problem() { echo "FAIL: $1: $2"; bad=1; }

mapfile -t docs < <(cd "$top" && find . \( -name '*.md' -o -name 'README.txt' \) | sed 's|^\./||' | sort)
[ ${#docs[@]} -gt 0 ] || { echo "FAIL: no documents in the package"; exit 1; }
links=0
for doc in "${docs[@]}"; do
  dir=$(dirname "$top/$doc")
  # Markdown links and pictures: the target up to ")" or a title; web links and
  # anchors inside the document are not files.
  while IFS= read -r target; do
    [ -n "$target" ] || continue
    case $target in http://* | https://* | mailto:* | '#'*) continue ;; esac
    file=${target%%#*}
    links=$((links + 1))
    [ -e "$dir/$file" ] || problem "$doc" "names $target, which the package does not hold"
  done < <(grep -o '\]([^) ]*' "$top/$doc" | sed 's/^](//' || true)
  # Documents named in the text ("see rmc-format.md", "docs\sdk.md"): from the
  # document's folder or from the package's top.
  while IFS= read -r name; do
    base=${name##*[/\\]}
    [ -e "$dir/$base" ] || [ -e "$top/docs/$base" ] || problem "$doc" "names $name, not in the package"
  done < <(grep -oE '[A-Za-z0-9_./\\-]+\.md\b' "$top/$doc" | sort -u || true)
  # Folders of the sources, which the reader does not have.
  while IFS= read -r line; do
    problem "$doc" "sends the reader to the sources: $line"
  done < <(grep -nE '(^|[^A-Za-z0-9_.-])(tools|scripts|build|fuzz|tests)/[A-Za-z0-9_.-]|rmchart/rmchart\.h' "$top/$doc" || true)
done
[ $links -gt 0 ] || { echo "FAIL: no links found: the check reads nothing"; exit 1; }
[ $bad -eq 0 ] || exit 1
echo "ok: ${#docs[@]} documents, $links links and pictures, all in $(basename "$zip")"
