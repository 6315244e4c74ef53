#!/usr/bin/env bash
# How often the whole-strategy difference of kestramo-backtest --versus holds
# its truth, on seasons whose truth is known, in both cases of late money
# that make_season writes (its head comment): informed (`--fair --snapshots
# 3`, the closing market the truth) and uninformed (the same with
# `--uninformed-late`, the closing market the bet-time one with noise). Each
# season is imported twice, at the final odds and at a bet-time rule
# (`--snapshot last-interim`; --rule for another), screened by kestramo on
# each, and the bet-time report settled with `--versus` the final one and
# `--refunds count` (the truth counts a refund as its stake paid back).
#
# The truth of each report's rate on the race days both cover (from the
# later of their first race days to the earlier of their last) is the sum
# of the expected payouts of its bets there (each report's --csv joined to
# FOLDER/truth/*.csv, which holds every bet's expectation whenever it was
# bought, since every bet is paid at the final odds) over their stake; the
# expected difference is the bet-time report's truth less the final one's.
# The script counts how often the interval of the summary CSV's
# `versus_same_days_difference` rows of all the periods holds it, per bet
# type and all types together, and how often the interval holds 0.
#
#   bash bench/versus_coverage.sh [--seasons N] [--days N] [--rule RULE] [--jobs N] [--build DIR]
#
# --seasons: seasons of each case (200; seeds 1 to N); --days: race days a
# season (96); --rule: the bet-time report's --snapshot rule; --jobs:
# seasons at once (every core); --build: a build folder that holds the
# programs already (else a Release build in build-coverage). Prints one
# table, and how long the run took.
set -euo pipefail
cd "$(dirname "$0")/.."
seasons=200 days=96 rule=last-interim jobs=$(nproc) build=""
usage="usage: bash bench/versus_coverage.sh [--seasons N] [--days N] [--rule RULE] [--jobs N] [--build DIR]"
number() { [[ $1 =~ ^[1-9][0-9]*$ ]] || { echo "$usage" >&2; exit 2; }; }
while [ $# -gt 0 ]; do
  [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
  case "$1" in
    --seasons) number "$2"; seasons=$2 ;;
    --days) number "$2"; days=$2 ;;
    --rule) rule=$2 ;;
    --jobs) number "$2"; jobs=$2 ;;
    --build) build=$2 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
  shift 2
done
[ "$days" -le 96 ] || { echo "$usage" >&2; exit 2; }
if [ -z "$build" ]; then
  build="build-coverage"
  scripts/install-packages.sh cmake make g++
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKESTRAMO_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" \
    --target kestramo kestramo-import kestramo-backtest make_season >/dev/null
fi
for program in kestramo kestramo-import kestramo-backtest make_season; do
  [ -x "$build/$program" ] || { echo "$build/$program: not built" >&2; exit 1; }
done
build=$(cd "$build" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/kestramo-versus-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/figures"
started=$SECONDS

# One season's rows: `CASE TYPE LOW HIGH TRUTH`, the difference in points,
# LOW and HIGH `-` where no interval was drawn.
season_figures() {
  set -euo pipefail
  local case=$1 seed=$2 at="$work/$1-$2" late=()
  [ "$case" = uninformed ] && late=(--uninformed-late)
  mkdir "$at"
  # A program's error stream only when it fails.
  quietly() {
    "$@" 2>"$at/errors.txt" >/dev/null || {
      echo "$case seed $seed: ${1##*/} failed:" >&2
      iconv -f CP932 -t UTF-8 "$at/errors.txt" >&2
      return 1
    }
  }
  quietly "$build/make_season" "$at/season" 1 2015 --days "$days" --fair \
    --snapshots 3 --seed "$seed" "${late[@]}"
  quietly "$build/kestramo-import" --snapshot final "$at"/season/o1/*.txt "$at/final.txt"
  quietly "$build/kestramo-import" --snapshot "$rule" "$at"/season/o1/*.txt "$at/bet-time.txt"
  quietly "$build/kestramo" --quiet "$at/final.txt" "$at/final-report.txt"
  quietly "$build/kestramo" --quiet "$at/bet-time.txt" "$at/bet-time-report.txt"
  quietly "$build/kestramo-backtest" --refunds count --csv "$at/final-bets.csv" \
    "$at/final-report.txt" "$at"/season/hr/*.txt "$at/final-backtest.txt"
  quietly "$build/kestramo-backtest" --refunds count --csv "$at/bet-time-bets.csv" \
    --summary-csv "$at/summary.csv" --versus "$at/final-report.txt" \
    "$at/bet-time-report.txt" "$at"/season/hr/*.txt "$at/versus.txt"
  LC_ALL=C awk -F, -v case="$case" -v seed="$seed" '
    BEGIN {
      split("札幌 函館 福島 新潟 東京 中山 中京 京都 阪神 小倉", names, " ")
      for (code = 1; code <= 10; code++) course[names[code]] = sprintf("%02d", code)
    }
    FILENAME ~ /bets\.csv$/ {
      if (FNR == 1) next
      side = FILENAME ~ /bet-time-bets\.csv$/ ? 1 : 2
      if (!(side in first) || $1 < first[side]) first[side] = $1
      if (!(side in last) || $1 > last[side]) last[side] = $1
      if ($8 == 0) next  # not sold
      type = $6
      sub(/_in_place_of_bracket_quinella$/, "", type)
      if (!($2 in course)) { print case " seed " seed ": racecourse " $2 > "/dev/stderr"; failed = 1; exit 1 }
      bet[++bets] = $1 "," course[$2] "," $5 "," type "," $7
      bet_side[bets] = side; bet_type[bets] = type; bet_stake[bets] = $8; bet_date[bets] = $1
      wanted[bet[bets]] = 1
      next
    }
    FILENAME ~ /summary\.csv$/ {
      if ($1 == "versus_same_days_difference" && $2 == "") {
        low[$3] = $16; high[$3] = $17
      }
      next
    }
    FNR > 1 && ($1 "," $2 "," $3 "," $4 "," $5) in wanted {
      truth[$1 "," $2 "," $3 "," $4 "," $5] = $6
    }
    END {
      if (failed) exit 1
      from = first[1] > first[2] ? first[1] : first[2]
      to = last[1] < last[2] ? last[1] : last[2]
      for (at = 1; at <= bets; at++) {
        if (bet_date[at] < from || bet_date[at] > to) continue
        if (!(bet[at] in truth)) { print case " seed " seed ": no truth for " bet[at] > "/dev/stderr"; exit 1 }
        expected = truth[bet[at]] * bet_stake[at] / 100
        for (kind = 1; kind <= 2; kind++) {
          row = (kind == 1 ? bet_type[at] : "all") SUBSEP bet_side[at]
          stake[row] += bet_stake[at]; expects[row] += expected
        }
      }
      for (type in low) {
        if (stake[type, 1] == 0 || stake[type, 2] == 0) continue
        printf "%s %s %s %s %.4f\n", case, type, low[type] == "" ? "-" : low[type],
          high[type] == "" ? "-" : high[type],
          100 * (expects[type, 1] / stake[type, 1] - expects[type, 2] / stake[type, 2])
      }
    }' "$at/bet-time-bets.csv" "$at/final-bets.csv" "$at/summary.csv" "$at"/season/truth/*.csv \
    >"$work/figures/$case-$seed.txt"
  rm -rf "$at"
}
export -f season_figures
export build work days rule

for case in informed uninformed; do
  seq 1 "$seasons" | sed "s/^/$case /"
done | xargs -P "$jobs" -L 1 bash -c 'season_figures "$0" "$1"'

echo "${seasons} seasons of ${days} race days in each case (make_season --fair --snapshots 3"
echo "--seed 1..${seasons}; uninformed: --uninformed-late), --snapshot ${rule} against final,"
echo "settled by kestramo-backtest --refunds count --versus at 2,000 resamples, in $((SECONDS - started)) s"
cat "$work"/figures/*.txt | LC_ALL=C awk '
  {
    row = $1 SUBSEP $2
    if ($3 == "-") { undefined[row]++; next }
    counted[row]++
    if ($3 <= $5 && $5 <= $4) holds[row]++
    if ($3 <= 0 && 0 <= $4) zero[row]++
    truth[row] += $5; width[row] += $4 - $3
  }
  END {
    printf "%-11s %-9s %7s %6s %12s %8s %9s %8s\n", "late money", "bet type", "seasons",
      "no int", "holds truth", "holds 0", "truth", "width"
    for (kind = 1; kind <= 2; kind++) {
      name = kind == 1 ? "informed" : "uninformed"
      for (type_at = 1; type_at <= 4; type_at++) {
        type = type_at == 1 ? "win" : type_at == 2 ? "place" : type_at == 3 ? "quinella" : "all"
        row = name SUBSEP type
        n = counted[row]
        if (n == 0) continue
        printf "%-11s %-9s %7d %6d %11.1f%% %7.1f%% %+7.2fpt %6.2fpt  92-98 %%\n", name, type,
          n + undefined[row], undefined[row], 100 * holds[row] / n, 100 * zero[row] / n,
          truth[row] / n, width[row] / n
      }
    }
    print "holds truth: the intervals of the bet-time report less the final one, over every"
    print "race of each on the race days both cover, that hold the expected difference;"
    print "holds 0: those that hold 0; no int: rows without an interval; truth, width: their"
    print "means, in points"
  }'
