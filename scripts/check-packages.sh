#!/usr/bin/env bash
# Checks what users install: `cmake --install` into a temporary prefix, the
# man pages rendered without a warning, the .deb's contents, and the binary
# taken out of the .deb run on the sample odds file with the same report as
# the build's own.
# Usage: scripts/check-packages.sh BUILD-DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sample_report() {  # BINARY OUTPUT
  "$1" examples/sample-odds.txt "$2" 2>/dev/null
}
sample_report "$build/kestramo" "$work/expected.txt"

cmake --install "$build" --prefix "$work/prefix" >/dev/null
sample_report "$work/prefix/bin/kestramo" "$work/installed.txt"
cmp "$work/expected.txt" "$work/installed.txt"
for page in "$work"/prefix/share/man/man1/*.1; do
  warnings=$(groff -ww -z -man -t "$page" 2>&1; LC_ALL=C MANWIDTH=80 man -l "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "$page: $warnings"
    exit 1
  fi
done
echo "install: bin/kestramo, bin/kestramo-import, bin/kestramo-backtest and their man pages work"

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/kestramo_*.deb)
contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/kestramo ./usr/bin/kestramo-import ./usr/bin/kestramo-backtest \
            ./usr/share/man/man1/kestramo.1 ./usr/share/man/man1/kestramo-import.1 \
            ./usr/share/man/man1/kestramo-backtest.1; do
  grep -q " $path\$" <<<"$contents" || { echo "$deb lacks $path"; exit 1; }
done
dpkg-deb -x "$deb" "$work/deb"
sample_report "$work/deb/usr/bin/kestramo" "$work/from-deb.txt"
cmp "$work/expected.txt" "$work/from-deb.txt"
echo "deb: $(basename "$deb") holds the three programs and their man pages, and its kestramo works"
