#!/usr/bin/env bash
# The sweep's test of luck as a statistic, on seasons whose truth is known
# (make_season, one seed a trial): trials of fair seasons (--fair), where
# every setting of the grid has the same true 回収率 (within 0.1 points, the
# rounding of the payouts), and as many of seasons with the planted edge
# (--edge), where the setting 25 expects some 10 points more than the
# method's own, 50. Each trial is swept on its own with
#   --bet-types win --index-line 20:60:5
# the other three lines at the method's own values, --min-bets 100, the
# default 2,000 resamples and the trial's seed. For each kind the script
# prints the share of trials whose SPA p-value is below 0.05 (on fair
# seasons the test's size, on the edge its power), how many gave no test,
# and their mean PBO.
#
#   bash bench/luck.sh [--trials N] [--seasons N] [--jobs N] [--build DIR]
#
# --trials: trials of each kind (200; seeds 1 to N); --seasons: seasons of
# 96 race days a trial (1); --jobs: trials at once (every core); --build: a
# build folder that holds the programs already (else a Release build in
# build-luck). Prints one line a kind, and how long the run took.
set -euo pipefail
cd "$(dirname "$0")/.."
trials=200 seasons=1 jobs=$(nproc) build=""
usage="usage: bash bench/luck.sh [--trials N] [--seasons N] [--jobs N] [--build DIR]"
number() { [[ $1 =~ ^[1-9][0-9]*$ ]] || { echo "$usage" >&2; exit 2; }; }
while [ $# -gt 0 ]; do
  [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
  case "$1" in
    --trials) number "$2"; trials=$2 ;;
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
  cmake --build "$build" -j "$(nproc)" --target kestramo-import kestramo-sweep make_season >/dev/null
fi
for program in kestramo-import kestramo-sweep make_season; do
  [ -x "$build/$program" ] || { echo "$build/$program: not built" >&2; exit 1; }
done
build=$(cd "$build" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/kestramo-luck-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/figures"
started=$SECONDS

# One trial's `P PBO`, each `-` where the sweep gave none.
trial_figures() {
  set -euo pipefail
  local kind=$1 seed=$2 at="$work/$1-$2"
  mkdir "$at"
  # A program's error stream only when it fails.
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
  awk -F, '$1 == "run" { fact[$17] = $18 }
    END { print ("spa_p_value" in fact ? fact["spa_p_value"] : "-"),
                ("pbo" in fact ? fact["pbo"] : "-") }' "$at/sweep.csv" \
    >"$work/figures/$kind-$seed.txt"
  rm -rf "$at"
}
export -f trial_figures
export build work seasons

# The kind and the seed of each trial, for the shell that xargs starts.
# shellcheck disable=SC2016
for kind in fair edge; do
  seq 1 "$trials" | sed "s/^/$kind /"
done | xargs -P "$jobs" -L 1 bash -c 'trial_figures "$0" "$1"'

echo "$trials trials of each kind, $seasons season(s) of 96 race days each (make_season"
echo "--seed 1..$trials), swept with --bet-types win --index-line 20:60:5 --min-bets 100"
echo "at 2,000 resamples, in $((SECONDS - started)) s"
for kind in fair edge; do
  cat "$work/figures/$kind"-*.txt | awk -v kind="$kind" '
    $1 == "-" { untested++ }
    $1 != "-" { tested++; if ($1 < 0.05) rejected++ }
    $2 != "-" { ranked++; pbo += $2 }
    END {
      printf "  %s: p < 0.05 in %.1f %% of %d tested (%d), %d without the test; mean PBO %.3f\n",
        kind, tested ? 100 * rejected / tested : 0, tested, rejected, untested,
        ranked ? pbo / ranked : 0
    }'
done
