#!/usr/bin/env bash
# Cross-builds kestramo.exe, kestramo-import.exe, kestramo-backtest.exe,
# kestramo-view.exe, kestramo-sweep.exe, kestramo-model.exe and the whole
# test suite for Windows with mingw-w64, runs
# every test under Wine, interrupts kestramo.exe while it waits on a pipe, and
# packs the .zip.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh cmake make g++-mingw-w64-x86-64-posix wine64 googletest groff-base
build=build-windows
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEPREFIX="$PWD/$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
# The prefix comes first, so that Wine's set-up messages reach no test's error
# stream; a persistent server keeps each test from waiting for Wine to start.
"$wineserver" -p </dev/null >/dev/null 2>&1
stop_wine() {
  "$wineserver" -k >/dev/null 2>&1 || true
  "$wineserver" -w >/dev/null 2>&1 || true
}
trap stop_wine EXIT
# Wine's own services start with the first program of a server's life and
# live on with it. Started here, they hold /dev/null; started by the first
# test, they would hold ctest's pipe open and stall it until its time-out.
# So every run boots the prefix, a new one or one left by an earlier run.
"$wine" wineboot --init </dev/null >/dev/null 2>&1

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DKESTRAMO_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
log=$build/ctest.log
# A test process that Wine fails to start ends at once with no output; such a
# test runs again, up to three times in all. A test that fails for a reason of
# its own fails every time.
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)" --timeout 300 \
  --repeat until-pass:3 >"$log" 2>&1 || { cat "$log"; exit 1; }
tail -n 8 "$log"

# Ctrl-C while a program waits on a pipe. Wine turns a SIGINT to a Windows
# program's process into Ctrl-C; the pipe is one of Windows' own, as a
# command prompt's pipe is (a Unix pipe handed to a Windows program is read
# inside Wine, where nothing cuts the read short, so this one is not).
echo "== Ctrl-C while kestramo.exe waits on a pipe, under Wine"
signalled=$(mktemp -d)
# The program by its output's path, new to this run: Wine runs it as a
# process of its own, a child of no one.
report="Z:$signalled/report.txt"
"$wine" "$build/tests/pipe_holder.exe" "Z:$PWD/$build/kestramo.exe" - "$report" \
  >"$signalled/held.txt" 2>"$signalled/errors.txt" </dev/null &
holder=$!
child=""
for _ in $(seq 200); do
  child=$(pgrep -f "^[^ ]*kestramo\\.exe - ${report//./\\.}\$" || true)
  [ -n "$child" ] && break
  sleep 0.1
done
[ -n "$child" ] || { echo "kestramo.exe did not start under the pipe holder"; exit 1; }
# Its banner on the error stream: it has caught interrupts and goes on to
# read the pipe. Ctrl-C then, and again while it runs, for a Ctrl-C that
# comes between its look at the interrupt flag and the read.
for _ in $(seq 600); do
  [ -s "$signalled/errors.txt" ] && break
  sleep 0.1
done
while kill -INT "$child" 2>/dev/null; do sleep 0.1; done
wait "$holder"
errors=$(iconv -f CP932 -t UTF-8 "$signalled/errors.txt")
held=$(tr -d '\r' <"$signalled/held.txt")
grep -Eq '^ended after [0-9]+ ms, exit code 0xc000013a$' <<<"$held" &&
  [[ "$errors" == *"割込みにより処理を中断しました。"* ]] && [[ "$errors" != *"分析しました"* ]] ||
  { echo "Ctrl-C did not end the wait:"; echo "$held"; echo "$errors"; exit 1; }
echo "Ctrl-C ended the wait: $held"
rm -rf "$signalled"

rm -f "$build"/kestramo-*.zip
(cd "$build" && cpack -G ZIP >/dev/null)
zip=$(ls "$build"/kestramo-*.zip)
contents=$(cmake -E tar tf "$zip")
for program in kestramo kestramo-import kestramo-backtest kestramo-view kestramo-sweep kestramo-model; do
  for name in "$program.exe" "$program.txt" "$program.ja.txt"; do
    grep -q "/$name\$" <<<"$contents" || { echo "$zip lacks $name"; exit 1; }
  done
done
for name in README.md README.ja.md; do
  grep -q "/$name\$" <<<"$contents" || { echo "$zip lacks $name"; exit 1; }
done
grep -q "SYNOPSIS" "$build/manuals/kestramo.txt" && grep -q "書式" "$build/manuals/kestramo.ja.txt" ||
  { echo "the manuals in the .zip are not rendered text"; exit 1; }
echo "zip: $(basename "$zip") holds the six programs, their manuals as text (English, Japanese) and the documents"
