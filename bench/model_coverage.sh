#!/usr/bin/env bash
# kestramo-model's intervals as statistics, on seasons whose truth is known
# (make_season, one seed a trial, four years of 96 race days each):
#   fair      --fair, the market the truth: the share of trials whose
#             divergence interval (its `all` row) holds 0, and whose pooled
#             delta_r2 interval lies wholly above 0;
#   informed  --informed-place 0.3, the place pool knows part of the truth:
#             the share whose divergence and delta_r2 intervals both lie
#             wholly above 0;
#   logit     --logit-truth 1.0,0.5: the share whose log_market interval
#             holds 1.0, whose divergence interval holds 0.5, and both;
#   insider   --insider 0.05 with --market shin: the share whose shin_z
#             interval holds 0.05.
#
#   bash bench/model_coverage.sh [--trials N] [--jobs N] [--build DIR] [KIND...]
#
# --trials: trials of each kind (200; seeds 1 to N); --jobs: trials at once
# (every core); --build: a build folder that holds the programs already
# (else a Release build in build-model); KIND: the kinds to run (all four).
# Prints one line a kind, and how long the run took.
set -euo pipefail
cd "$(dirname "$0")/.."
trials=200 jobs=$(nproc) build="" kinds=()
usage="usage: bash bench/model_coverage.sh [--trials N] [--jobs N] [--build DIR] [fair|informed|logit|insider...]"
number() { [[ $1 =~ ^[1-9][0-9]*$ ]] || { echo "$usage" >&2; exit 2; }; }
while [ $# -gt 0 ]; do
  case "$1" in
    --trials) [ $# -ge 2 ] && number "$2" || exit 2; trials=$2; shift 2 ;;
    --jobs) [ $# -ge 2 ] && number "$2" || exit 2; jobs=$2; shift 2 ;;
    --build) [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }; build=$2; shift 2 ;;
    fair|informed|logit|insider) kinds+=("$1"); shift ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
[ ${#kinds[@]} -gt 0 ] || kinds=(fair informed logit insider)
if [ -z "$build" ]; then
  build="build-model"
  scripts/install-packages.sh cmake make g++
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKESTRAMO_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target kestramo-import kestramo-model make_season >/dev/null
fi
for program in kestramo-import kestramo-model make_season; do
  [ -x "$build/$program" ] || { echo "$build/$program: not built" >&2; exit 1; }
done
build=$(cd "$build" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/kestramo-model-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/figures"
started=$SECONDS

# One trial's `all` rows: `term estimate low high`.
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
  local truth=() market=multiplicative
  case "$kind" in
    fair) truth=(--fair) ;;
    informed) truth=(--informed-place 0.3) ;;
    logit) truth=(--logit-truth "1.0,0.5") ;;
    insider) truth=(--insider 0.05); market=shin ;;
  esac
  quietly "$build/make_season" "$at/season" 4 2015 --days 96 "${truth[@]}" --seed "$seed"
  quietly "$build/kestramo-import" "$at"/season/o1/*.txt "$at/odds.txt"
  quietly "$build/kestramo-model" --market "$market" --seed "$seed" \
    --fit-csv "$at/model.csv" "$at/odds.txt" "$at"/season/hr/*.txt "$at/model.txt"
  awk -F, '$1 == "term" && $2 == "all" { print $3, $11, $12, $13 }' "$at/model.csv" \
    >"$work/figures/$kind-$seed.txt"
  rm -rf "$at"
}
export -f trial_figures
export build work

# shellcheck disable=SC2016
for kind in "${kinds[@]}"; do
  seq 1 "$trials" | sed "s/^/$kind /"
done | xargs -P "$jobs" -L 1 bash -c 'trial_figures "$0" "$1"'

echo "$trials trials of each kind, four years of 96 race days each (make_season"
echo "--seed 1..$trials), at 2,000 resamples, in $((SECONDS - started)) s"
for kind in "${kinds[@]}"; do
  for file in "$work/figures/$kind"-*.txt; do
    awk '{ estimate[$1] = $2; low[$1] = $3; high[$1] = $4 }
      function holds(term, value) { return low[term] <= value && value <= high[term] }
      function above(term) { return low[term] != "" && low[term] > 0 }
      END {
        print holds("divergence", 0), above("divergence"), above("delta_r2"),
              holds("log_market", 1.0), holds("divergence", 0.5),
              holds("shin_z", 0.05), estimate["divergence"]
      }' "$file"
  done | awk -v kind="$kind" '
    { n++; for (i = 1; i <= NF; i++) s[i] += $i; if ($2 && $3) both++
      if ($4 && $5) logit_both++ }
    END {
      share = 100 / n
      if (kind == "fair")
        printf "  fair: divergence holds 0 in %.1f %% (mean estimate %+.4f), delta_r2 wholly above 0 in %.1f %% of %d\n",
          s[1] * share, s[7] / n, s[3] * share, n
      if (kind == "informed")
        printf "  informed: divergence above 0 in %.1f %%, delta_r2 above 0 in %.1f %%, both in %.1f %% of %d\n",
          s[2] * share, s[3] * share, both * share, n
      if (kind == "logit")
        printf "  logit: log_market holds 1.0 in %.1f %%, divergence holds 0.5 in %.1f %%, both in %.1f %% of %d\n",
          s[4] * share, s[5] * share, logit_both * share, n
      if (kind == "insider")
        printf "  insider: shin_z holds 0.05 in %.1f %% of %d\n", s[6] * share, n
    }'
done
