#!/usr/bin/env bash
# The sweep's test of luck as a statistic, on seasons whose truth is known
# (bench/make_season): SEASONS fair seasons, where every setting of the grid
# has the same true 回収率 (within 0.1 points, the rounding of the payouts),
# and SEASONS seasons with the planted edge, where the setting 25 expects
# some 8 points more than the method's own, 50. Each trial of YEARS
# seasons (one: 96 race days) is swept on its own with
#   --bet-types win --index-line 20:60:5
# the other three lines at the method's own values, --min-bets 100, the
# default 2,000 resamples and the trial's number as the seed. For each kind
# the script prints the share of trials whose SPA p-value is below 0.05
# (on fair seasons the test's size, on the edge its power) and their mean
# PBO.
#   bash bench/luck.sh [SEASONS [YEARS]]   (200 and 1)
# The two kinds' seasons are made side by side, 30 MB of disk a season until
# each trial's O1 files are imported (12 GB for 200 and 200); 200 and 200
# take about two and a half minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
seasons=${1:-200}
years=${2:-1}
scripts/install-packages.sh cmake make g++
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKESTRAMO_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" --target make_season kestramo-import kestramo-sweep >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/kestramo-luck-XXXXXX")
trap 'rm -rf "$work"' EXIT
build-bench/make_season "$work/fair" "$seasons" --fair >/dev/null &
build-bench/make_season "$work/edge" "$seasons" --edge >/dev/null &
wait

for kind in fair edge; do
  folder="$work/$kind"
  : >"$folder/facts.txt"
  for ((trial = 0; trial < seasons / years; trial++)); do
    o1=() hr=()
    for ((year = 2015 + trial * years; year < 2015 + (trial + 1) * years; year++)); do
      o1+=("$folder"/o1/"$year"*.txt)
      hr+=("$folder"/hr/"$year"*.txt)
    done
    build-bench/kestramo-import "${o1[@]}" "$folder/odds.txt" 2>/dev/null
    rm -f "${o1[@]}" "$folder/sweep.txt" "$folder/sweep.csv"
    build-bench/kestramo-sweep --bet-types win --index-line 20:60:5 --seed "$trial" \
      --csv "$folder/sweep.csv" "$folder/odds.txt" "${hr[@]}" "$folder/sweep.txt" 2>/dev/null
    rm -f "$folder/odds.txt"
    # The trial's p-value and PBO, or - where the test was not run.
    awk -F, '$1 == "run" { fact[$17] = $18 }
      END { print ("spa_p_value" in fact ? fact["spa_p_value"] : "-"),
                  ("pbo" in fact ? fact["pbo"] : "-") }' "$folder/sweep.csv" >>"$folder/facts.txt"
  done
  awk -v kind="$kind" -v years="$years" '
    $1 == "-" || $2 == "-" { skipped++; next }
    { trials++; if ($1 < 0.05) rejected++; pbo += $2 }
    END {
      printf "%s: %d trials of %d season(s), p < 0.05 in %.1f %% (%d), mean PBO %.3f",
        kind, trials, years, 100 * rejected / trials, rejected, pbo / trials
      if (skipped > 0) printf "; %d trials without the test", skipped
      printf "\n"
    }' "$folder/facts.txt"
done
