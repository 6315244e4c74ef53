#!/usr/bin/env bash
# Checks what users install: `cmake --install` into a temporary prefix, the
# manual pages (English and Japanese) rendered without a warning, the .deb's
# contents and its lintian report, and the binary taken out of the .deb run
# on the sample odds file with the same report as the build's own.
# Usage: scripts/check-packages.sh BUILD-DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
programs=(kestramo kestramo-import kestramo-backtest kestramo-view kestramo-sweep kestramo-model)

sample_report() {  # BINARY OUTPUT
  "$1" examples/sample-odds.txt "$2" 2>/dev/null
}
sample_report "$build/kestramo" "$work/expected.txt"

cmake --install "$build" --prefix "$work/prefix" >/dev/null
sample_report "$work/prefix/bin/kestramo" "$work/installed.txt"
cmp "$work/expected.txt" "$work/installed.txt"
for program in "${programs[@]}"; do
  "$work/prefix/bin/$program" --version | grep -q "^$program " ||
    { echo "$program --version does not name it"; exit 1; }
done
for page in "$work"/prefix/share/man/man1/*.1.gz "$work"/prefix/share/man/ja/man1/*.1.gz; do
  warnings=$(zcat "$page" | groff -k -Tutf8 -ww -z -man -t 2>&1
             LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "$page: $warnings"
    exit 1
  fi
done
# Every page points to the whole family; the Japanese pages keep a number
# and its counter together, so that no line breaks between them.
for page in doc/*.1 doc/ja/*.1; do
  see_also=$(sed -n '/^\.SH \("SEE ALSO"\|関連項目\)/,$p' "$page")
  for program in "${programs[@]}"; do
    [ "$(basename "$page" .1)" = "$program" ] && continue
    grep -qF ".BR ${program//-/\\-} (1)" <<<"$see_also" ||
      { echo "$page: SEE ALSO lacks $program(1)"; exit 1; }
  done
done
if grep -nP '[0-9] (点|円|行|度|頭|バイト|桁|件|秒|回|日|列|年|月|時|分|倍|レース|ファイル|文字|組|つ|着|番)' doc/ja/*.1; then
  echo "doc/ja: a number and its counter may be broken apart; join them with \\~"
  exit 1
fi
echo "install: the six programs and their English and Japanese man pages work"

(cd "$build" && rm -f kestramo_*.deb && cpack -G DEB >/dev/null)
deb=$(ls "$build"/kestramo_*.deb)
contents=$(dpkg-deb --contents "$deb")
for path in ./usr/share/doc/kestramo/copyright ./usr/share/doc/kestramo/changelog.gz; do
  grep -q " $path\$" <<<"$contents" || { echo "$deb lacks $path"; exit 1; }
done
for program in "${programs[@]}"; do
  for path in "./usr/bin/$program" "./usr/share/man/man1/$program.1.gz" \
              "./usr/share/man/ja/man1/$program.1.gz"; do
    grep -q " $path\$" <<<"$contents" || { echo "$deb lacks $path"; exit 1; }
  done
done
# No error and no warning; the static binaries' tag is overridden, with its
# reason, in packaging/lintian-overrides.
lintian --fail-on error,warning "$deb" 2>/dev/null ||
  { lintian --tag-display-limit 0 "$deb"; exit 1; }
dpkg-deb -x "$deb" "$work/deb"
sample_report "$work/deb/usr/bin/kestramo" "$work/from-deb.txt"
cmp "$work/expected.txt" "$work/from-deb.txt"
echo "deb: $(basename "$deb") holds the six programs, their man pages, copyright and changelog, passes lintian, and its kestramo works"
