#!/usr/bin/env bash
# Builds kestramo and runs it on the sample odds file; shows the error stream
# and the report in UTF-8.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh cmake make g++ libc-bin
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target kestramo -j "$(nproc)" >/dev/null
out=$(mktemp -d)
status=0
build/kestramo examples/sample-odds.txt "$out/report.txt" 2>"$out/errors.txt" || status=$?
iconv -f CP932 -t UTF-8 "$out/errors.txt" | tr -d '\r'
echo
[ -f "$out/report.txt" ] && iconv -f CP932 -t UTF-8 "$out/report.txt" | tr -d '\r'
echo "(report kept at $out/report.txt; exit status $status)"
exit "$status"
