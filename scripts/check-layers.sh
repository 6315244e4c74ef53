#!/usr/bin/env bash
# Checks the layers of src/ against their one statement, the block between
# the "layers" markers in README.md's Layout section: a folder may include
# the headers of its own, of the folders it points to, and of every folder
# those use in turn; nothing else. README.ja.md must hold the same block, the
# build must list the library's sources so that every folder comes after
# all that it uses, and a program's main includes only its own folder and
# the platform.
#   scripts/check-layers.sh [ROOT]   (ROOT: the project, by default this one)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"
status=0
fail() { echo "$*"; status=1; }

statement() {  # FILE: the lines of its layers block
  sed -n '/<!-- layers -->/,/<!-- \/layers -->/p' "$1" | grep -E '^    [a-z]' || true
}
declare -A uses=()
folders=()
while read -r folder arrow rest; do
  folders+=("$folder")
  uses[$folder]=""
  if [ "$arrow" = "->" ]; then uses[$folder]=$rest; fi
done < <(statement README.md)
[ "${#folders[@]}" -gt 0 ] || { echo "README.md: no layers block"; exit 1; }
[ "$(statement README.md)" = "$(statement README.ja.md)" ] ||
  fail "README.ja.md: its layers block differs from README.md's"

declare -A below=()
closure() {  # FOLDER: every folder it may use, transitively
  local folder=$1 seen=" " queue used
  queue=(${uses[$folder]})
  while [ "${#queue[@]}" -gt 0 ]; do
    used=${queue[0]}
    queue=("${queue[@]:1}")
    [[ "$seen" == *" $used "* ]] && continue
    [ -n "${uses[$used]+set}" ] || continue
    seen+="$used "
    queue+=(${uses[$used]})
  done
  echo "$seen"
}
for folder in "${folders[@]}"; do
  for used in ${uses[$folder]}; do
    [ -n "${uses[$used]+set}" ] || fail "README.md: $folder uses $used, which is no layer"
  done
  below[$folder]=$(closure "$folder")
  [[ "${below[$folder]}" == *" $folder "* ]] && fail "README.md: $folder uses itself"
  [ -d "src/$folder" ] || fail "README.md: src/$folder does not exist"
done
for dir in src/*/; do
  folder=$(basename "$dir")
  [ -n "${uses[$folder]+set}" ] || fail "src/$folder: not in README.md's layers"
done

for folder in "${folders[@]}"; do
  [ -d "src/$folder" ] || continue
  while IFS=: read -r file included; do
    layer=${included%%/*}
    [ "$layer" = "$folder" ] && continue
    [[ "${below[$folder]}" == *" $layer "* ]] ||
      fail "src/$file includes $included: $folder may use only${below[$folder]% }"
  done < <(cd src && grep -HoE '#include "[a-z0-9_]+/[a-z0-9_]+\.(h|inc)"' "$folder"/* |
           sed 's/#include "//; s/"$//' || true)
done

for file in src/*.cc; do
  program=$(grep -oE '#include "[a-z]+/[a-z_]+_run\.h"|#include "screen/run\.h"' "$file" |
            sed 's/#include "//; s/\/.*//' | head -n 1)
  while read -r included; do
    layer=${included%%/*}
    [ "$layer" = platform ] || [ "$layer" = "$program" ] ||
      fail "$file includes $included: a program's main includes only its run and the platform"
  done < <(grep -oE '#include "[a-z0-9_]+/[a-z0-9_]+\.h"' "$file" | sed 's/#include "//; s/"$//')
done

# The library's sources in the build: every folder after those it uses.
listed=" "
while read -r source; do
  folder=${source#src/}
  folder=${folder%%/*}
  for used in ${below[$folder]:-}; do
    [[ "$listed" == *" $used "* ]] ||
      fail "CMakeLists.txt: $source is listed before the sources of $used, which $folder uses"
  done
  listed+="$folder "
done < <(sed -n '/^add_library(kestramo_core/,/^)/p' CMakeLists.txt | grep -oE 'src/[a-z_]+/[a-z0-9_]+\.cc')

[ "$status" -eq 0 ] && echo "layers: every include points down the stated graph"
exit "$status"
