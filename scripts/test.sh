#!/usr/bin/env bash
# Builds everything and runs every test: the suite under AddressSanitizer and
# UndefinedBehaviorSanitizer (Clang), signals to the threaded reading of HR
# files under ThreadSanitizer (Clang), a bounded fuzzing run, the suite under
# valgrind's memcheck, the Windows build under Wine, the install and the
# packages, the AArch64 cross build with the suite under qemu-user, and last
# the suite on the Release build (GCC). Warnings are errors in every build
# here but the AArch64 one, which is built as a user builds it.
# KESTRAMO_FUZZ_SECONDS sets each fuzzer's time (60 s); 0 leaves fuzzing out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh cmake make g++ clang libclang-rt-dev libgtest-dev valgrind \
  groff-base man-db dpkg lintian chromium g++-aarch64-linux-gnu qemu-user
jobs=$(nproc)
ctest_args=(--output-on-failure --no-tests=error -j "$jobs" --timeout 600)

echo "== Layers"
scripts/check-layers.sh
tests/scripts/check_layers_test.sh
tests/scripts/install_packages_test.sh

echo "== Release build (GCC)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKESTRAMO_BUILD_TESTS=ON -DKESTRAMO_WERROR=ON >/dev/null
cmake --build build -j "$jobs"

echo "== Test suite under AddressSanitizer and UndefinedBehaviorSanitizer (Clang)"
CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKESTRAMO_SANITIZE=ON -DKESTRAMO_BUILD_TESTS=ON -DKESTRAMO_WERROR=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
log=build-sanitize/ctest.log
ctest --test-dir build-sanitize "${ctest_args[@]}" >"$log" 2>&1 || { cat "$log"; exit 1; }
tail -n 3 "$log"

echo "== Signals under ThreadSanitizer (Clang): 60 runs stopped while HR files are read on threads"
# The handler and the reading threads share the interrupt flag; a race on it
# is a report on the signalled program's error stream, which the test reads.
CXX=clang++ cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKESTRAMO_SANITIZE_THREAD=ON -DKESTRAMO_BUILD_TESTS=ON -DKESTRAMO_WERROR=ON >/dev/null
cmake --build build-tsan -j "$jobs" --target kestramo_tests
log=build-tsan/signals.log
build-tsan/tests/kestramo_tests --gtest_filter=Interrupt.ASignalWhileHrFilesAreReadOnThreadsStopsTheRun \
  --gtest_repeat=60 --gtest_brief=1 >"$log" 2>&1 || { cat "$log"; exit 1; }
echo "$(grep -c PASSED "$log") of 60 signalled runs stopped cleanly, no race reported"

if [ "${KESTRAMO_FUZZ_SECONDS:=60}" -gt 0 ]; then
  echo "== Fuzzing the whole run, the importer, the backtest readers and the sweep CSV reader for $KESTRAMO_FUZZ_SECONDS s each"
  CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKESTRAMO_FUZZ=ON -DKESTRAMO_BUILD_TESTS=OFF -DKESTRAMO_WERROR=ON >/dev/null
  cmake --build build-fuzz -j "$jobs" --target race_chain_fuzzer import_fuzzer backtest_fuzzer sweep_csv_fuzzer
  fuzz() {  # FUZZER SEED-CORPUS [LIBFUZZER-OPTION...]
    local fuzzer=$1 seeds=$2 corpus log
    shift 2
    corpus=$(mktemp -d)
    cp "$seeds"/* "$corpus"
    log=build-fuzz/$fuzzer.log
    "build-fuzz/tests/fuzz/$fuzzer" "$@" -max_total_time="$KESTRAMO_FUZZ_SECONDS" \
      -print_final_stats=1 -artifact_prefix=build-fuzz/ "$corpus" >"$log" 2>&1 ||
      { tail -n 60 "$log"; exit 1; }
    echo "$fuzzer: $(grep -E '^Done' "$log")"
    rm -rf "$corpus"
  }
  fuzz race_chain_fuzzer tests/fuzz/corpus -dict=tests/fuzz/odds.dict -max_len=65536
  fuzz import_fuzzer tests/fuzz/import-corpus -max_len=16384
  fuzz backtest_fuzzer tests/fuzz/backtest-corpus -max_len=16384
  fuzz sweep_csv_fuzzer tests/fuzz/sweep-corpus -max_len=16384
fi

echo "== Test suite under valgrind memcheck"
# Dynamically linked: valgrind checks a static glibc's own string functions
# as if they were the program's, and reports their word-wise reads.
cmake -S . -B build-memcheck -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRAMO_STATIC=OFF \
  -DKESTRAMO_BUILD_TESTS=ON -DKESTRAMO_WERROR=ON >/dev/null
cmake --build build-memcheck -j "$jobs"
log=build-memcheck/memcheck.log
rm -f "$log"
# The browser that loads kestramo-view's page is no program of ours to check.
# The statistics on generated seasons check figures over many seasons, not
# memory: the same code runs on the other tests' files, and under valgrind
# those seasons alone would take the better part of an hour.
statistics='IntervalCoverage.*:CalibrationOnSeasons.*:SeasonTruth.*:*KnownTruth*'
for suite in kestramo_tests kestramo_e2e_tests; do
  valgrind --error-exitcode=1 --trace-children=yes --trace-children-skip='*chromium*' \
    --vgdb=no --quiet \
    "build-memcheck/tests/$suite" --gtest_brief=1 --gtest_filter="-$statistics" \
    >>"$log" 2>&1 || { cat "$log"; exit 1; }
done
tail -n 2 "$log"

echo "== Windows: kestramo.exe and the test suite under Wine"
scripts/test-windows.sh

echo "== AArch64: a plain cross build, and the test suite under qemu-user"
# Built as a user on an ARM machine builds it, warnings not stopping it: the
# same shares, indices, reports, imports and settlements on a second
# architecture, which the end-to-end tests compare byte for byte.
cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-aarch64 -j "$jobs" >build-aarch64/build.log 2>&1 || { cat build-aarch64/build.log; exit 1; }
log=build-aarch64/ctest.log
ctest --test-dir build-aarch64 "${ctest_args[@]}" >"$log" 2>&1 || { cat "$log"; exit 1; }
tail -n 3 "$log"

echo "== Install and packages"
scripts/check-packages.sh build

echo "== Test suite on the Release build"
ctest --test-dir build "${ctest_args[@]}"
