#!/usr/bin/env bash
# The sweep page's heat maps as a statistic, on seasons whose truth is known
# (make_season, one seed a trial): fair seasons (--fair), where every
# setting of the grid has the same true 回収率, so that any cell coloured is
# noise painted as signal, and seasons of the planted edge (--edge), where
# the setting 25 expects some 10 points more than the method's own, 50.
# Each trial is swept on its own with
#   --bet-types win --index-line 20:60:5
# (--min-bets 100, 2,000 resamples, the trial's seed) and viewed with
# kestramo-view --sweep; a cell is coloured where its difference from the
# own setting survives the step-down test (the CSV's adjusted_p). The script
# prints for the fair seasons the share of trials in which any cell of the
# 単勝 map is coloured (the family-wise error rate, at most about 5 %), and
# for the edge the share in which the cell of the setting 25 is (the power).
#
#   bash bench/heat_maps.sh [--fair N] [--edge N] [--seasons N] [--jobs N] [--build DIR]
#
# --fair, --edge: trials of each kind (100 and 50; seeds 1 to N); --seasons:
# seasons of 96 race days a trial (1); --jobs: trials at once (every core);
# --build: a build folder that holds the programs already (else a Release
# build in build-luck).
set -euo pipefail
cd "$(dirname "$0")/.."
fair=100 edge=50 seasons=1 jobs=$(nproc) build=""
usage="usage: bash bench/heat_maps.sh [--fair N] [--edge N] [--seasons N] [--jobs N] [--build DIR]"
number() { [[ $1 =~ ^[1-9][0-9]*$ ]] || { echo "$usage" >&2; exit 2; }; }
while [ $# -gt 0 ]; do
  [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
  case "$1" in
    --fair) number "$2"; fair=$2 ;;
    --edge) number "$2"; edge=$2 ;;
    --seasons) number "$2"; seasons=$2 ;;
    --jobs) number "$2"; jobs=$2 ;;
    --build) build=$2 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
  shift 2
done
if [ -z "$build" ]; then
  build="build-luck"
  scripts/install-packages.sh cmake make g++
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKESTRAMO_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target kestramo-import kestramo-sweep kestramo-view make_season >/dev/null
fi
for program in kestramo-import kestramo-sweep kestramo-view make_season; do
  [ -x "$build/$program" ] || { echo "$build/$program: not built" >&2; exit 1; }
done
build=$(cd "$build" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/kestramo-heat-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/figures"
started=$SECONDS

# One trial's `COLOURED PLANTED`: how many cells of the 単勝 map are
# coloured, and whether the setting 25's is (1 or 0).
trial_figures() {
  set -euo pipefail
  local kind=$1 seed=$2 at="$work/$1-$2"
  mkdir "$at"
  quietly() {
    "$@" 2>"$at/errors.txt" >/dev/null || {
      echo "$kind seed $seed: ${1##*/} failed:" >&2
      iconv -f CP932 -t UTF-8 "$at/errors.txt" >&2
      return 1
    }
  }
  quietly "$build/make_season" "$at/season" "$seasons" 2015 "--$kind" --seed "$seed"
  quietly "$build/kestramo-import" "$at"/season/o1/*.txt "$at/odds.txt"
  quietly "$build/kestramo-sweep" --bet-types win --index-line 20:60:5 --seed "$seed" \
    --csv "$at/sweep.csv" "$at/odds.txt" "$at"/season/hr/*.txt "$at/sweep.txt"
  quietly "$build/kestramo-view" --sweep "$at/sweep.csv" "$at/sweep.html"
  # The 単勝 map's cells in the order of its index lines, 20.0 first: the
  # class of each (h g3, h ns, h few, ...).
  sed -n '/id="map-win"/,/<\/section>/p' "$at/sweep.html" |
    grep -o '<td class="[^"]*"' | sed 's/<td class="//; s/"$//' >"$at/cells.txt"
  awk '{ coloured += ($2 ~ /^[gr][0-9]/) } NR == 2 { planted = ($2 ~ /^[gr][0-9]/) }
    END { print coloured + 0, planted + 0 }' "$at/cells.txt" \
    >"$work/figures/$kind-$seed.txt"
  rm -rf "$at"
}
export -f trial_figures
export build work seasons

# shellcheck disable=SC2016
{ seq 1 "$fair" | sed 's/^/fair /'; seq 1 "$edge" | sed 's/^/edge /'; } |
  xargs -P "$jobs" -L 1 bash -c 'trial_figures "$0" "$1"'

echo "$fair fair and $edge edge trials, $seasons season(s) of 96 race days each"
echo "(make_season --seed 1..N), swept with --bet-types win --index-line 20:60:5"
echo "--min-bets 100 at 2,000 resamples and viewed, in $((SECONDS - started)) s"
cat "$work/figures"/fair-*.txt | awk '
  { trials++; if ($1 > 0) any++; cells += $1 }
  END { printf "  fair: a cell of the 単勝 map coloured in %.1f %% of %d trials (%d cells in all)\n",
        100 * any / trials, trials, cells }'
cat "$work/figures"/edge-*.txt | awk '
  { trials++; planted += $2; cells += $1 }
  END { printf "  edge: the cell of the setting 25 coloured in %.1f %% of %d trials (%.2f cells a trial)\n",
        100 * planted / trials, trials, cells / trials }'
