#!/usr/bin/env bash
# Builds everything and runs every test, one stage after another, the fast
# ones first so that a plain fault fails in a minute: the layers of the
# source; the suite on the Release build (GCC); the suite under
# AddressSanitizer and UndefinedBehaviorSanitizer (Clang), whose build also
# makes the fuzzers; signals to the threaded reading of HR files under
# ThreadSanitizer (Clang); a bounded fuzzing run, the fuzzers side by side;
# the unit suite and the end-to-end tests of every reader and writer under
# valgrind's memcheck, in shards side by side; the Windows build under Wine;
# the AArch64 cross build with the suite under qemu-user; the install and
# the packages. Warnings are errors in every build here but the AArch64
# one, which is built as a user builds it. Each stage prints its wall time.
#
# Usage: scripts/test.sh [STAGE...]   (every stage when none is named)
# KESTRAMO_FUZZ_SECONDS sets each fuzzer's time (60 s); 0 leaves fuzzing out.
set -euo pipefail
cd "$(dirname "$0")/.."

STAGES=(layers release asan tsan fuzz valgrind windows aarch64 packages)
usage() {
  cat <<EOF
Usage: scripts/test.sh [STAGE...]
Runs the named stages in the order given, or every stage in this order:
  layers    the layer check of the source and the scripts' own tests
  release   the Release build (GCC) and the whole suite on it
  asan      the AddressSanitizer and UndefinedBehaviorSanitizer build (Clang),
            which also builds the fuzzers, and the whole suite on it
  tsan      60 signalled runs reading HR files on threads, ThreadSanitizer
  fuzz      each fuzzer for KESTRAMO_FUZZ_SECONDS (60) seconds, side by side
  valgrind  the unit suite and the end-to-end tests of every reader and
            writer under memcheck, in shards side by side
  windows   the Windows build, the suite under Wine, the .zip
  aarch64   the AArch64 cross build and the suite under qemu-user
  packages  the install, the manual pages and the packages (after release)
  builds    every build above brought up to date, without tests
EOF
}
if [ "${1:-}" = "--help" ] || [ "${1:-}" = "-h" ]; then
  usage
  exit 0
fi
for stage in "$@"; do
  case " ${STAGES[*]} builds " in
    *" $stage "*) ;;
    *) echo "scripts/test.sh: no stage '$stage'" >&2; usage >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || set -- "${STAGES[@]}"

scripts/install-packages.sh cmake make g++ clang libclang-rt-dev libgtest-dev valgrind \
  groff-base man-db dpkg lintian chromium fonts-noto-cjk g++-aarch64-linux-gnu qemu-user
jobs=$(nproc)
ctest_args=(--output-on-failure --no-tests=error -j "$jobs" --timeout 600)

# The tests' own ctest log, printed whole when they fail, its last lines
# when they pass.
run_ctest() {  # BUILD-DIR [CTEST-OPTION...]
  local build=$1 log=$1/ctest.log
  shift
  ctest --test-dir "$build" "${ctest_args[@]}" "$@" >"$log" 2>&1 || { cat "$log"; exit 1; }
  tail -n 3 "$log"
}

build_release() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKESTRAMO_BUILD_TESTS=ON \
    -DKESTRAMO_WERROR=ON >/dev/null
  cmake --build build -j "$jobs" >build/build.log 2>&1 || { cat build/build.log; exit 1; }
}

# One Clang build for the sanitized suite and the fuzzers: the fuzzers'
# coverage counters cost the suite little, and a second build of the whole
# tree would cost more.
build_sanitize() {
  CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKESTRAMO_SANITIZE=ON -DKESTRAMO_FUZZ=ON -DKESTRAMO_BUILD_TESTS=ON \
    -DKESTRAMO_WERROR=ON >/dev/null
  cmake --build build-sanitize -j "$jobs" >build-sanitize/build.log 2>&1 ||
    { cat build-sanitize/build.log; exit 1; }
}

build_tsan() {
  CXX=clang++ cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKESTRAMO_SANITIZE_THREAD=ON -DKESTRAMO_BUILD_TESTS=ON -DKESTRAMO_WERROR=ON >/dev/null
  cmake --build build-tsan -j "$jobs" --target kestramo_e2e_tests >build-tsan/build.log 2>&1 ||
    { cat build-tsan/build.log; exit 1; }
}

# Dynamically linked: valgrind checks a static glibc's own string functions
# as if they were the program's, and reports their word-wise reads.
build_memcheck() {
  cmake -S . -B build-memcheck -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRAMO_STATIC=OFF \
    -DKESTRAMO_BUILD_TESTS=ON -DKESTRAMO_WERROR=ON >/dev/null
  cmake --build build-memcheck -j "$jobs" >build-memcheck/build.log 2>&1 ||
    { cat build-memcheck/build.log; exit 1; }
}

# Built as a user on an ARM machine builds it, warnings not stopping it.
build_aarch64() {
  cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build-aarch64 -j "$jobs" >build-aarch64/build.log 2>&1 ||
    { cat build-aarch64/build.log; exit 1; }
}

stage_layers() {
  scripts/check-layers.sh
  tests/scripts/check_layers_test.sh
  tests/scripts/install_packages_test.sh
}

stage_release() {
  build_release
  run_ctest build
}

stage_asan() {
  build_sanitize
  run_ctest build-sanitize
}

# The handler and the reading threads share the interrupt flag; a race on it
# is a report on the signalled program's error stream, which the test reads.
stage_tsan() {
  build_tsan
  local log=build-tsan/signals.log passed
  build-tsan/tests/kestramo_e2e_tests \
    --gtest_filter=Interrupt.ASignalWhileHrFilesAreReadOnThreadsStopsTheRun \
    --gtest_repeat=60 --gtest_brief=1 >"$log" 2>&1 || { cat "$log"; exit 1; }
  passed=$(grep -c '^\[  PASSED  \] 1 test' "$log" || true)
  [ "$passed" -eq 60 ] || { cat "$log"; echo "$passed of 60 runs passed"; exit 1; }
  echo "$passed of 60 signalled runs stopped cleanly, no race reported"
}

stage_fuzz() {
  local seconds=${KESTRAMO_FUZZ_SECONDS:-60}
  if [ "$seconds" -eq 0 ]; then
    echo "fuzzing left out (KESTRAMO_FUZZ_SECONDS=0)"
    return
  fi
  build_sanitize
  # FUZZER SEED-CORPUS [LIBFUZZER-OPTION...]: each on a copy of its seeds,
  # side by side, for the same time whatever the number of cores.
  local specs=(
    "race_chain_fuzzer tests/fuzz/corpus -dict=tests/fuzz/odds.dict -max_len=65536"
    "import_fuzzer tests/fuzz/import-corpus -max_len=16384"
    "backtest_fuzzer tests/fuzz/backtest-corpus -max_len=16384"
    "sweep_csv_fuzzer tests/fuzz/sweep-corpus -max_len=16384"
    "h1_fuzzer tests/fuzz/h1-corpus -max_len=65536"
  )
  local work spec fuzzer seeds options failed=0
  work=$(mktemp -d)
  local pids=()
  for spec in "${specs[@]}"; do
    read -r fuzzer seeds options <<<"$spec"
    mkdir "$work/$fuzzer"
    cp "$seeds"/* "$work/$fuzzer"
    # shellcheck disable=SC2086  # the options are words
    "build-sanitize/tests/fuzz/$fuzzer" $options -max_total_time="$seconds" \
      -print_final_stats=1 -artifact_prefix=build-sanitize/ "$work/$fuzzer" \
      >"build-sanitize/$fuzzer.log" 2>&1 &
    pids+=($!)
  done
  local at=0
  for spec in "${specs[@]}"; do
    read -r fuzzer _ <<<"$spec"
    if wait "${pids[$at]}"; then
      echo "$fuzzer: $(grep -E '^Done' "build-sanitize/$fuzzer.log")"
    else
      tail -n 60 "build-sanitize/$fuzzer.log"
      failed=1
    fi
    at=$((at + 1))
  done
  rm -rf "$work"
  [ "$failed" -eq 0 ] || exit 1
}

# The unit suite whole, and of the end-to-end suite the tests of every
# reader and writer: the programs' command lines, bad and damaged inputs,
# imports, settlements, pages, sweeps and their walk forward, interrupts,
# output faults and paths.
# Left out: the pages in the browser (no program of ours to check), and the
# statistics on generated seasons, which check figures over many seasons,
# not memory: the same code runs on the named tests' files.
MEMCHECK_E2E='Command.*:Report.*:BadInput.*:Files/BadInputTest.*:ImportCommand.*'
MEMCHECK_E2E+=':ImportSnapshotCommand.*:BacktestCommand.*:Terminal.*:ViewCommand.*'
MEMCHECK_E2E+=':Interrupt.*:OutputFaults.*:OutputSet.*:RunPaths.*:StandardStreams.*:ManyFiles.*'
MEMCHECK_E2E+=':ScreeningLines.*:SweepCommand.*:WalkForward.*:LuckOutputs.*:SeasonTables.*'
MEMCHECK_E2E+=':CalibrationTables.*:RaceOrder.*:SilentSuccess.*:Versus.*:ModelSeason.*'

stage_valgrind() {
  build_memcheck
  # A suite renamed or gone would leave its tests out without a word.
  local listed name
  listed=$(build-memcheck/tests/kestramo_e2e_tests --gtest_list_tests | grep -v '^ ')
  for name in ${MEMCHECK_E2E//:/ }; do
    grep -qxF "${name%\*}" <<<"$listed" || { echo "no end-to-end suite ${name%.\*}"; exit 1; }
  done
  # Each suite in as many shards as there are cores, side by side (gtest
  # deals the tests out), every program the tests start traced too.
  local shards=$jobs suite filter shard failed=0 pids=() logs=()
  rm -f build-memcheck/memcheck-*.log
  for suite in kestramo_tests kestramo_e2e_tests; do
    # Of the unit suite, all but the statistics of the model's study over
    # seasons drawn in the test, for the same reason.
    filter='-SignalStudyStatistics.*'
    [ "$suite" = kestramo_e2e_tests ] && filter=$MEMCHECK_E2E
    for ((shard = 0; shard < shards; shard++)); do
      local log=build-memcheck/memcheck-$suite-$shard.log
      GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard \
        valgrind --error-exitcode=1 --trace-children=yes --trace-children-skip='*chromium*' \
        --vgdb=no --quiet "build-memcheck/tests/$suite" --gtest_brief=1 \
        --gtest_filter="$filter" >"$log" 2>&1 &
      pids+=($!)
      logs+=("$log")
    done
  done
  local at
  for at in "${!pids[@]}"; do
    wait "${pids[$at]}" || { cat "${logs[$at]}"; failed=1; }
  done
  [ "$failed" -eq 0 ] || exit 1
  local tests
  tests=$(cat build-memcheck/memcheck-*.log | grep -E '^\[  PASSED  \] [0-9]+ test' |
    awk '{n += $4} END {print n}')
  echo "$tests tests passed under memcheck in $((2 * shards)) shards, no error reported"
}

stage_windows() {
  scripts/test-windows.sh
}

# The same shares, indices, reports, imports and settlements on a second
# architecture, which the end-to-end tests compare byte for byte.
stage_aarch64() {
  build_aarch64
  run_ctest build-aarch64
}

stage_packages() {
  [ -x build/kestramo ] || build_release
  scripts/check-packages.sh build
}

stage_builds() {
  build_release
  build_sanitize
  build_tsan
  build_memcheck
  build_aarch64
  echo "every build is up to date"
}

declare -A titles=(
  [layers]="Layers"
  [release]="Release build (GCC) and the test suite on it"
  [asan]="Test suite under AddressSanitizer and UndefinedBehaviorSanitizer (Clang)"
  [tsan]="Signals under ThreadSanitizer (Clang): 60 runs stopped while HR files are read on threads"
  [fuzz]="Fuzzing the whole run, the importer, the backtest readers and the sweep CSV reader, side by side"
  [valgrind]="Unit suite and the readers' and writers' end-to-end tests under valgrind memcheck"
  [windows]="Windows: the programs and the test suite under Wine"
  [aarch64]="AArch64: a plain cross build, and the test suite under qemu-user"
  [packages]="Install and packages"
  [builds]="Every build, without tests"
)
started=$SECONDS
times=()
for stage in "$@"; do
  echo "== ${titles[$stage]}"
  stage_started=$SECONDS
  "stage_$stage"
  took=$((SECONDS - stage_started))
  times+=("$(printf '%-9s %4d s' "$stage" "$took")")
  echo "-- $stage: $took s"
done
echo "== Wall time of each stage"
printf '%s\n' "${times[@]}"
echo "all stages: $((SECONDS - started)) s"
