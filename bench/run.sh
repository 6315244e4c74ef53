#!/usr/bin/env bash
# Whole-process benchmarks side by side, then the micro-benchmarks and those
# of the statistics.
#   kestramo on a generated 256 MiB odds file against io_floor, which does
#   only the I/O the run must do (medians of alternated runs);
#   kestramo on a generated 256 MiB odds file against cat of the same file
#   into a new file in the same folder (the floor: reading and writing bytes),
#   and against dd writing kestramo's own report in writes of one average
#   section each (the floor that flushing every section sets);
#   kestramo on a one-race file against a program that only opens and closes
#   two files (the floor for start-up); peak memory of both kestramo runs;
#   ten synthetic seasons through the import, kestramo, the backtest and the
#   view, side by side, as ratios to kestramo's time, with each one's peak
#   memory; the backtest of them with its intervals (2,000 resamples) against
#   the same backtest with --resamples 0 (medians of alternated runs); the
#   view's and the backtest's peak memory and time on ten and forty seasons
#   and on ten of a flatter market (make_season --flat); the
#   sweep of 1,000 settings on them, without and with its test of luck,
#   against one kestramo run (medians of alternated runs) and against the
#   naive way, with the sweep's peak memory; kestramo-model on them, its
#   walk-forward fits and 2,000 resamples, against one kestramo run, with
#   its peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh cmake make g++ libbenchmark-dev hyperfine time
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKESTRAMO_BUILD_BENCHMARKS=ON \
  -DKESTRAMO_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/kestramo-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
kestramo=build-bench/kestramo
build-bench/bench/make_odds "$work/big.txt" 256
build-bench/bench/make_odds "$work/one.txt" 0 1
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"
echo "input: $(stat -c %s "$work/big.txt") bytes"

"$kestramo" "$work/big.txt" "$work/reference.txt" 2>/dev/null
sections=$(LC_ALL=C grep -a -c "$(printf '\x81\x79\x92\x50\x8F\x9F\x81\x45')" "$work/reference.txt")
section_size=$(( $(stat -c %s "$work/reference.txt") / sections ))
echo "report: $(stat -c %s "$work/reference.txt") bytes in $sections sections of $section_size bytes on average"

# kestramo against the floor of its own I/O (bench/io_floor.c), runs
# alternated so that both see the same machine, medians compared.
floor=build-bench/bench/io_floor
kestramo_times=() floor_times=()
for run in $(seq 1 11); do
  rm -f "$work/report.txt" "$work/copy.txt"
  /usr/bin/time -f %e -o "$work/time.txt" "$kestramo" "$work/big.txt" "$work/report.txt" 2>/dev/null
  kestramo_times+=("$(cat "$work/time.txt")")
  /usr/bin/time -f %e -o "$work/time.txt" "$floor" "$work/big.txt" "$work/copy.txt" \
    "$(stat -c %s "$work/reference.txt")" "$section_size"
  floor_times+=("$(cat "$work/time.txt")")
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
kestramo_median=$(median "${kestramo_times[@]}")
floor_median=$(median "${floor_times[@]}")
echo "kestramo $kestramo_median s, floor $floor_median s (medians of 11 alternated runs):" \
  "$(awk -v k="$kestramo_median" -v f="$floor_median" 'BEGIN { printf "%.2fx", k / f }') the floor"

hyperfine --warmup 2 --runs 10 --prepare "rm -f $work/report.txt $work/copy.txt" \
  -n "kestramo 256 MiB" "$kestramo $work/big.txt $work/report.txt" \
  -n "cat 256 MiB" "cat $work/big.txt > $work/copy.txt" \
  -n "report in section-sized writes" \
  "dd if=$work/reference.txt of=$work/copy.txt bs=$section_size status=none"

hyperfine -N --warmup 50 --runs 1000 --prepare "rm -f $work/report-one.txt" \
  -n "kestramo one race" "$kestramo $work/one.txt $work/report-one.txt" \
  -n "open and close" "build-bench/bench/open_close $work/one.txt $work/report-one.txt"

for input in one big; do
  rm -f "$work/report.txt"
  peak=$(/usr/bin/time -f %M "$kestramo" "$work/$input.txt" "$work/report.txt" 2>&1 >/dev/null | tail -n 1)
  echo "peak resident memory, $input: $peak KiB"
done

# Ten synthetic seasons as JV-Data delivers them, one O1 and one HR file a
# race day: the import of every O1 file in one run, kestramo on the result,
# the backtest with every HR file and the view with results, side by side
# in one hyperfine run (medians of 10), as ratios to kestramo's time, with
# the peak memory of each from a run of its own.
build-bench/make_season "$work/seasons" 10 >/dev/null
build-bench/kestramo-import "$work"/seasons/o1/*.txt "$work/season-odds.txt" 2>/dev/null
build-bench/kestramo --quiet "$work/season-odds.txt" "$work/season-report.txt" 2>/dev/null
hr_files=$(ls "$work"/seasons/hr/*.txt)
season_commands=(
  import "build-bench/kestramo-import $(ls "$work"/seasons/o1/*.txt | xargs) $work/out-odds.txt"
  kestramo "build-bench/kestramo --quiet $work/season-odds.txt $work/out-report.txt"
  backtest "build-bench/kestramo-backtest --summary-csv $work/out-summary.csv
    $work/season-report.txt $(xargs <<<"$hr_files") $work/out-backtest.txt"
  view "build-bench/kestramo-view $(printf -- '--results %s ' $hr_files)
    $work/season-report.txt $work/out-page.html"
)
clean_outputs="rm -rf $work/out-odds.txt $work/out-report.txt $work/out-summary.csv \
  $work/out-backtest.txt $work/out-page.html $work/out-page"
hyperfine_arguments=()
for ((at = 0; at < ${#season_commands[@]}; at += 2)); do
  hyperfine_arguments+=(-n "${season_commands[at]}" "$(xargs <<<"${season_commands[at + 1]}")")
done
hyperfine -N --warmup 2 --runs 10 --prepare "$clean_outputs" --export-csv "$work/seasons.csv" \
  "${hyperfine_arguments[@]}" >/dev/null 2>&1
for ((at = 0; at < ${#season_commands[@]}; at += 2)); do
  $clean_outputs
  # shellcheck disable=SC2086  # the command's words
  peak=$(/usr/bin/time -f %M $(xargs <<<"${season_commands[at + 1]}") 2>&1 >/dev/null | tail -n 1)
  echo "${season_commands[at]} $peak"
done >"$work/peaks.txt"
echo "ten seasons: $(grep -c . <<<"$(ls "$work"/seasons/o1)") race days," \
  "$(stat -c %s "$work/season-odds.txt") bytes of odds"
awk -F '[ ,]' 'FILENAME == peaks { kib[$1] = $2; next }
  FNR == 1 { next }  # the header row
  { name[++rows] = $1; median[rows] = $4; if ($1 == "kestramo") k = $4 }
  END {
    for (i = 1; i <= rows; i++)
      printf "  %-9s %7.1f ms  %5.2fx kestramo  peak %6.1f MiB\n", name[i], median[i] * 1000,
        median[i] / k, kib[name[i]] / 1024
  }' peaks="$work/peaks.txt" "$work/peaks.txt" "$work/seasons.csv"

# The view and the backtest with every HR file on ten and forty seasons and
# on ten of the flatter market (make_season --flat, some 9,800 reported
# races), on the report as kestramo writes it and on the same sections
# backwards (the days out of order): each run's peak memory (at most 32 MiB
# is the goal, whatever the order) and wall time, from a run of its own.
backwards() {  # REPORT: its sections last first, the banner kept at the head
  awk 'BEGIN { RS = "\r\n\r\n"; ORS = "" }
    NR == 1 { banner = $0; next }
    { section[NR] = $0 }
    END {
      sub(/\r\n$/, "", section[NR]); printf "%s", banner
      for (at = NR; at > 1; at--) printf "\r\n\r\n%s", section[at]
      printf "\r\n"
    }' "$1"
}
for seasons in "10" "40" "10 --flat"; do
  folder="$work/memory-seasons"
  rm -rf "$folder" "$work"/memory-*
  # shellcheck disable=SC2086  # the count and the option
  build-bench/make_season "$folder" $seasons >/dev/null
  build-bench/kestramo-import "$folder"/o1/*.txt "$work/memory-odds.txt" 2>/dev/null
  build-bench/kestramo --quiet "$work/memory-odds.txt" "$work/memory-report.txt" 2>/dev/null
  backwards "$work/memory-report.txt" >"$work/memory-backwards.txt"
  races=$(LC_ALL=C grep -a -c "$(printf '\x81\x79\x92\x50\x8F\x9F\x81\x45')" "$work/memory-report.txt")
  cat "$folder"/hr/*.txt >/dev/null  # in the page cache, as for the runs before
  results=()
  for hr in "$folder"/hr/*.txt; do results+=(--results "$hr"); done
  for order in report backwards; do
    rm -rf "$work"/memory-page* "$work/memory-backtest.txt"
    view=$(/usr/bin/time -f '%M %e' build-bench/kestramo-view \
      "${results[@]}" "$work/memory-$order.txt" \
      "$work/memory-page.html" 2>&1 >/dev/null | tail -n 1)
    backtest=$(/usr/bin/time -f '%M %e' build-bench/kestramo-backtest \
      "$work/memory-$order.txt" "$folder"/hr/*.txt "$work/memory-backtest.txt" \
      2>&1 >/dev/null | tail -n 1)
    awk -v what="$seasons" -v order="$order" -v races="$races" \
      -v bytes="$(stat -c %s "$work/memory-report.txt")" -v view="$view" -v backtest="$backtest" 'BEGIN {
      split(view, v, " "); split(backtest, b, " ")
      printf "seasons %-9s %-9s %5d reported races (%4.1f MB): view peak %5.1f MiB %5.2f s," \
        " backtest peak %5.1f MiB %5.2f s\n", what, order, races, bytes / 1e6, v[1] / 1024, v[2],
        b[1] / 1024, b[2]
    }'
  done
done
rm -rf "$work"/memory-*

# What the intervals cost: the backtest of the same ten seasons with the
# default 2,000 resamples a row against the same run with --resamples 0 (no
# interval), both on every core as the backtest runs by default; 21 runs
# each, alternated after two of each to warm up, medians compared. Timed in
# microseconds by the shell itself, as a run takes some tens of milliseconds.
backtest_microseconds() {  # RESAMPLES
  rm -f "$work/out-summary.csv" "$work/out-backtest.txt"
  local start=${EPOCHREALTIME/[.,]/}
  # shellcheck disable=SC2086  # every HR file
  build-bench/kestramo-backtest --resamples "$1" --summary-csv "$work/out-summary.csv" \
    "$work/season-report.txt" $hr_files "$work/out-backtest.txt" 2>/dev/null
  echo $((${EPOCHREALTIME/[.,]/} - start))
}
with_intervals=() without_intervals=()
for run in $(seq 1 23); do
  drawn=$(backtest_microseconds 2000)
  none=$(backtest_microseconds 0)
  [ "$run" -le 2 ] && continue
  with_intervals+=("$drawn")
  without_intervals+=("$none")
done
awk -v drawn="$(median "${with_intervals[@]}")" -v none="$(median "${without_intervals[@]}")" 'BEGIN {
  printf "backtest with intervals (2,000 resamples) %.1f ms, --resamples 0 %.1f ms" \
    " (medians of 21 alternated runs): %.2fx (at most 1.5x)\n", drawn / 1000, none / 1000, drawn / none
}'

# The sweep of 1,000 settings on the same ten seasons against one kestramo
# run over their odds file: without the test of luck (--resamples 0) and
# with it (the SPA test and PBO over every setting with the fewest bets,
# 2,000 resamples), 11 runs each, alternated after two of each to warm up,
# medians as ratios to kestramo's, on every core; with each sweep's peak
# memory; beside the naive way: kestramo and the backtest run once per
# setting, timed on five settings and scaled to the grid.
grid=(--index-line 30:75:5 --pair-low 1:5.5:0.5 --pair-high 10:19:1)
mapfile -t hr_list <<<"$hr_files"
sweep_files=(--csv "$work/out-sweep.csv" "$work/season-odds.txt" "${hr_list[@]}" "$work/out-sweep.txt")
tested=(build-bench/kestramo-sweep "${grid[@]}" "${sweep_files[@]}")
untested=(build-bench/kestramo-sweep --resamples 0 "${grid[@]}" "${sweep_files[@]}")
one_kestramo=(build-bench/kestramo --quiet "$work/season-odds.txt" "$work/out-report.txt")
# The microseconds a command takes, its outputs removed first, timed by the
# shell itself as the backtest's are.
microseconds_of() {
  rm -f "$work/out-report.txt" "$work/out-sweep.txt" "$work/out-sweep.csv"
  local start=${EPOCHREALTIME/[.,]/}
  "$@" 2>/dev/null
  echo $((${EPOCHREALTIME/[.,]/} - start))
}
kestramo_times=() untested_times=() tested_times=()
for run in $(seq 1 13); do
  kestramo_time=$(microseconds_of "${one_kestramo[@]}")
  untested_time=$(microseconds_of "${untested[@]}")
  tested_time=$(microseconds_of "${tested[@]}")
  [ "$run" -le 2 ] && continue
  kestramo_times+=("$kestramo_time")
  untested_times+=("$untested_time")
  tested_times+=("$tested_time")
done
rm -f "$work/out-sweep.txt" "$work/out-sweep.csv"
untested_peak=$(/usr/bin/time -f %M "${untested[@]}" 2>&1 >/dev/null | tail -n 1)
rm -f "$work/out-sweep.txt" "$work/out-sweep.csv"
tested_peak=$(/usr/bin/time -f %M "${tested[@]}" 2>&1 >/dev/null | tail -n 1)
naive_start=$(date +%s.%N)
for index_line in 30 40 50 60 70; do
  rm -f "$work/naive-report.txt" "$work/naive.txt"
  build-bench/kestramo --quiet --index-line "$index_line" "$work/season-odds.txt" \
    "$work/naive-report.txt" 2>/dev/null
  # shellcheck disable=SC2086  # every HR file
  build-bench/kestramo-backtest "$work/naive-report.txt" $hr_files "$work/naive.txt" 2>/dev/null
done
naive_end=$(date +%s.%N)
awk -v k="$(median "${kestramo_times[@]}")" -v untested="$(median "${untested_times[@]}")" \
  -v tested="$(median "${tested_times[@]}")" -v untested_peak="$untested_peak" \
  -v tested_peak="$tested_peak" -v start="$naive_start" -v end="$naive_end" 'BEGIN {
    printf "sweep of 1,000 settings (medians of 11 alternated runs; kestramo %.1f ms):\n", k / 1000
    printf "  without the test of luck: %.1f ms, %.2fx kestramo; peak %.1f MiB\n",
      untested / 1000, untested / k, untested_peak / 1024
    printf "  with the SPA test and PBO: %.1f ms, %.2fx kestramo (at most 20x); peak %.1f MiB" \
      " (at most 128 MiB)\n", tested / 1000, tested / k, tested_peak / 1024
    naive = (end - start) / 5 * 1000
    printf "  the naive way (kestramo and the backtest per setting): %.1f s, %.0fx the sweep\n",
      naive, naive * 1e6 / untested
  }'

# kestramo-model on the same ten seasons against one kestramo run over
# their odds file: the fits of its walk-forward by year, its tables and the
# 2,000 resamples of delta_r2, 11 runs each alternated after two of each to
# warm up, medians as ratios, on every core; with its peak memory.
model=(build-bench/kestramo-model --fit-csv "$work/out-model.csv" "$work/season-odds.txt"
  "${hr_list[@]}" "$work/out-model.txt")
kestramo_times=() model_times=()
for run in $(seq 1 13); do
  kestramo_time=$(microseconds_of "${one_kestramo[@]}")
  rm -f "$work/out-model.txt" "$work/out-model.csv"
  model_time=$(microseconds_of "${model[@]}")
  [ "$run" -le 2 ] && continue
  kestramo_times+=("$kestramo_time")
  model_times+=("$model_time")
done
rm -f "$work/out-model.txt" "$work/out-model.csv"
model_peak=$(/usr/bin/time -f %M "${model[@]}" 2>&1 >/dev/null | tail -n 1)
awk -v k="$(median "${kestramo_times[@]}")" -v model="$(median "${model_times[@]}")" \
  -v peak="$model_peak" 'BEGIN {
    printf "kestramo-model, walk-forward by year, 2,000 resamples (medians of 11 alternated" \
      " runs): %.1f ms, %.2fx kestramo (at most 10x); peak %.1f MiB (at most 128 MiB)\n",
      model / 1000, model / k, peak / 1024
  }'

build-bench/bench/micro_benchmarks
build-bench/bench/stats_benchmarks
