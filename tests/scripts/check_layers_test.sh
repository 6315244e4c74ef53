#!/usr/bin/env bash
# scripts/check-layers.sh passes on this tree and fails on each planted
# violation of the layers, each in a copy of the tree of its own.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
check=scripts/check-layers.sh

copy() {  # NAME: a fresh copy of what the check reads
  mkdir -p "$work/$1"
  cp -r src README.md README.ja.md CMakeLists.txt "$work/$1/"
  echo "$work/$1"
}
failures=0
expect_failure() {  # NAME WHAT-THE-CHECK-MUST-SAY
  local output
  if output=$("$check" "$work/$1" 2>&1); then
    echo "check-layers passed on $1"; failures=$((failures + 1))
  elif [[ "$output" != *"$2"* ]]; then
    echo "check-layers on $1 said: $output"; failures=$((failures + 1))
  fi
}

"$check" . >/dev/null || { echo "check-layers fails on the tree itself"; exit 1; }

tree=$(copy upward)
sed -i '1a #include "settlement/bet.h"' "$tree/src/report/race_section.cc"
expect_failure upward 'src/report/race_section.cc includes settlement/bet.h'

tree=$(copy program-to-program)
sed -i '1a #include "backtest/backtest_output.h"' "$tree/src/view/view_run.cc"
expect_failure program-to-program 'src/view/view_run.cc includes backtest/backtest_output.h'

tree=$(copy header)
sed -i '0,/#include "/s//#include "shell\/program_shell.h"\n#include "/' "$tree/src/race/race_table.h"
expect_failure header 'src/race/race_table.h includes shell/program_shell.h'

tree=$(copy main)
sed -i '1a #include "settlement/bet.h"' "$tree/src/view_main.cc"
expect_failure main "a program's main includes only its run and the platform"

tree=$(copy readmes-differ)
sed -i 's/^    view        -> settlement shell$/    view        -> settlement shell backtest/' "$tree/README.ja.md"
expect_failure readmes-differ "README.ja.md: its layers block differs"

tree=$(copy build-order)
sed -i '/^  src\/base\/status.cc$/d; s/^  src\/view\/view_run.cc$/&\n  src\/base\/status.cc/' "$tree/CMakeLists.txt"
expect_failure build-order 'CMakeLists.txt: src/platform/byte_stream.cc is listed before the sources of base'

tree=$(copy unstated-folder)
mkdir "$tree/src/extra" && touch "$tree/src/extra/extra.h"
expect_failure unstated-folder "src/extra: not in README.md's layers"

if [ "$failures" -gt 0 ]; then
  echo "check-layers: $failures planted violations not caught"
  exit 1
fi
echo "check-layers: 7 planted violations caught"
