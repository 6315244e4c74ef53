#!/usr/bin/env bash
# Checks that the layers of src/ point one way: each folder includes only
# headers of its own and of the folders below it.
set -euo pipefail
cd "$(dirname "$0")/../src"
declare -A below=(
  [platform]=""
  [text]=""
  [race]="platform text"
  [analysis]="platform text race"
  [report]="platform text race analysis"
  [shell]="platform text race analysis report"
  [driver]="platform text race analysis report shell"
  [import]="platform text race report shell"
  [backtest]="platform text race analysis report shell"
  [view]="platform text race analysis report shell backtest"
)
status=0
for folder in "${!below[@]}"; do
  allowed=" $folder ${below[$folder]} "
  while IFS=: read -r file included; do
    layer=${included%%/*}
    if [[ "$allowed" != *" $layer "* ]]; then
      echo "src/$file includes $included: $folder may use only${below[$folder]:+ ${below[$folder]}}"
      status=1
    fi
  done < <(grep -Ho '#include "[a-z_]*/[a-z_]*\.h"' "$folder"/* | sed 's/#include "//; s/"$//' || true)
done
for file in *.cc; do
  grep -o '#include "[a-z_]*/' "$file" | grep -qv -e '"driver/' -e '"import/' -e '"backtest/' -e '"view/' -e '"platform/' &&
    { echo "src/$file: a program's main includes only its run and the platform"; status=1; }
done
[ "$status" -eq 0 ] && echo "layers: every include points down"
exit "$status"
