#!/usr/bin/env bash
# Builds the family's programs and runs kestramo on the sample odds file;
# shows the error stream and the report in UTF-8, and where the programs are.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh cmake make g++ libc-bin
programs=(kestramo kestramo-import kestramo-backtest kestramo-view kestramo-sweep kestramo-model)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
# The season generator too: README.md's quick start begins with it.
cmake --build build --target "${programs[@]}" make_season -j "$(nproc)" >/dev/null
out=$(mktemp -d)
status=0
build/kestramo examples/sample-odds.txt "$out/report.txt" 2>"$out/errors.txt" || status=$?
iconv -f CP932 -t UTF-8 "$out/errors.txt" | tr -d '\r'
echo
[ -f "$out/report.txt" ] && iconv -f CP932 -t UTF-8 "$out/report.txt" | tr -d '\r'
echo "(report kept at $out/report.txt; exit status $status)"
echo "The programs are in $PWD/build: ${programs[*]}, and the season generator make_season."
echo "To call them by name, as README.md does: export PATH=\"$PWD/build:\$PATH\""
echo "or install them: sudo cmake --install build"
exit "$status"
