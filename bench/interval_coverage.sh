#!/usr/bin/env bash
# How often the backtest's 95 % intervals hold the truth, on seasons whose
# truth is known (make_season --fair, one seed a season): each season is
# imported, screened by kestramo and settled with --refunds count, because
# the truth files count a refund as its stake paid back. The truth of a bet
# type's total is the sum of the expected payouts of the bets bought (the
# backtest's --csv joined to FOLDER/truth/*.csv by date, racecourse, race,
# type and selection) over their stake; the script counts how often the
# `total` rows' interval of the summary CSV holds it, per bet type, and
# likewise for the `month` rows (eight race days each; reported only, since
# no bootstrap holds its level on so few days).
#
# The paired interval of --versus is tried on ◎ against ○, two strategies of
# the same true value on fair seasons: the season's report against a copy
# whose 【単勝・複勝】 line names ○'s horse first and ◎'s second, both settled
# with `--buy win,place --marks ◎`, so that the same races are bought on
# other horses. (Two reports of other index lines would not do: on the races
# both hold they buy the same bets, and their difference is 0 on every
# resample.) Its truth is the difference of the two truths, near 0 but for
# the rounding of payouts; the script counts how often the 全期間 rows'
# interval holds it, and how often 0.
#
#   bash bench/interval_coverage.sh [--seasons N] [--days N] [--jobs N] [--build DIR]
#
# --seasons: how many (400; seeds 1 to N); --days: race days a season (96);
# --jobs: seasons at once (every core); --build: a build folder that holds
# the programs already (else a Release build in build-coverage). Prints one
# table, and how long the run took.
set -euo pipefail
cd "$(dirname "$0")/.."
seasons=400 days=96 jobs=$(nproc) build=""
usage="usage: bash bench/interval_coverage.sh [--seasons N] [--days N] [--jobs N] [--build DIR]"
number() { [[ $1 =~ ^[1-9][0-9]*$ ]] || { echo "$usage" >&2; exit 2; }; }
while [ $# -gt 0 ]; do
  [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
  case "$1" in
    --seasons) number "$2"; seasons=$2 ;;
    --days) number "$2"; days=$2 ;;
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

work=$(mktemp -d "${TMPDIR:-/tmp}/kestramo-coverage-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/figures"
started=$SECONDS

# One season's rows: `total TYPE LOW HIGH TRUTH`, `month TYPE ...` for
# each month, and `difference TYPE LOW HIGH TRUTH` for ◎ less ○, rates and
# points in percent; LOW and HIGH `-` where no interval was drawn.
season_figures() {
  set -euo pipefail
  local seed=$1 at="$work/$1"
  mkdir "$at"
  # A program's error stream only when it fails.
  quietly() {
    "$@" 2>"$at/errors.txt" >/dev/null || {
      echo "seed $seed: ${1##*/} failed:" >&2
      iconv -f CP932 -t UTF-8 "$at/errors.txt" >&2
      return 1
    }
  }
  quietly "$build/make_season" "$at/season" 1 2015 --days "$days" --fair --seed "$seed"
  quietly "$build/kestramo-import" "$at"/season/o1/*.txt "$at/odds.txt"
  quietly "$build/kestramo" --quiet "$at/odds.txt" "$at/report.txt"
  quietly "$build/kestramo-backtest" --refunds count --csv "$at/bets.csv" \
    --summary-csv "$at/summary.csv" "$at/report.txt" "$at"/season/hr/*.txt "$at/backtest.txt"
  # 【単勝・複勝】 06番  03番  01番 -> 【単勝・複勝】 03番  06番  01番, in Shift_JIS.
  local head ban
  head=$(printf '\x81\x79\x92\x50\x8F\x9F\x81\x45\x95\xA1\x8F\x9F\x81\x7A')
  ban=$(printf '\x94\xD4')
  LC_ALL=C sed "s/^\($head \)\([0-9][0-9]\)\($ban  \)\([0-9][0-9]\)/\1\4\3\2/" \
    "$at/report.txt" >"$at/swapped.txt"
  quietly "$build/kestramo-backtest" --refunds count --buy win,place --marks 1 \
    --summary-csv "$at/versus.csv" --versus "$at/swapped.txt" "$at/report.txt" \
    "$at"/season/hr/*.txt "$at/versus.txt"
  LC_ALL=C awk -F, -v seed="$seed" '
    BEGIN {
      split("札幌 函館 福島 新潟 東京 中山 中京 京都 阪神 小倉", names, " ")
      for (code = 1; code <= 10; code++) course[names[code]] = sprintf("%02d", code)
    }
    FILENAME ~ /bets\.csv$/ {
      if (FNR == 1 || $8 == 0) next
      type = $6
      sub(/_in_place_of_bracket_quinella$/, "", type)
      if (!($2 in course)) { print "seed " seed ": racecourse " $2 > "/dev/stderr"; failed = 1; exit 1 }
      bet[++bets] = $1 "," course[$2] "," $5 "," type "," $7
      bet_type[bets] = type; bet_stake[bets] = $8; bet_month[bets] = substr($1, 1, 7)
      bet_mark[bets] = $12
      wanted[bet[bets]] = 1
      next
    }
    FILENAME ~ /summary\.csv$/ {
      if ($1 == "total" || $1 == "month") {
        row = $1 SUBSEP ($1 == "total" ? "" : $2) SUBSEP $3
        rows[row] = 1; low[row] = $16; high[row] = $17; stake[row] = $7
      }
      next
    }
    FILENAME ~ /versus\.csv$/ {
      if ($1 == "versus_same_races_difference" && $2 == "" && ($3 == "win" || $3 == "place")) {
        difference_low[$3] = $16 + 0
        difference_high[$3] = $17 + 0
      }
      next
    }
    FNR > 1 && ($1 "," $2 "," $3 "," $4 "," $5) in wanted {
      truth[$1 "," $2 "," $3 "," $4 "," $5] = $6
    }
    END {
      if (failed) exit 1
      for (at = 1; at <= bets; at++) {
        if (!(bet[at] in truth)) { print "seed " seed ": no truth for " bet[at] > "/dev/stderr"; exit 1 }
        expected = truth[bet[at]] * bet_stake[at] / 100
        for (table = 1; table <= 2; table++) {
          row = table == 1 ? "total" SUBSEP "" SUBSEP bet_type[at] \
                           : "month" SUBSEP bet_month[at] SUBSEP bet_type[at]
          paid_in[row] += bet_stake[at]; expects[row] += expected
        }
        if (bet_mark[at] <= 2 && (bet_type[at] == "win" || bet_type[at] == "place")) {
          pick = bet_mark[at] SUBSEP bet_type[at]
          pick_stake[pick] += bet_stake[at]; pick_expects[pick] += expected
        }
      }
      for (row in rows) {
        split(row, key, SUBSEP)
        if (paid_in[row] != stake[row]) {
          print "seed " seed ": " key[1] " " key[2] " " key[3] ": the bets stake " paid_in[row] \
            ", the summary " stake[row] > "/dev/stderr"
          exit 1
        }
        printf "%s %s %s %s %.4f\n", key[1], key[3], low[row] == "" ? "-" : low[row],
          high[row] == "" ? "-" : high[row], 100 * expects[row] / paid_in[row]
      }
      for (type in difference_low) {
        printf "difference %s %s %s %.4f\n", type, difference_low[type], difference_high[type],
          100 * (pick_expects[1, type] / pick_stake[1, type] - pick_expects[2, type] / pick_stake[2, type])
      }
    }' "$at/bets.csv" "$at/summary.csv" "$at/versus.csv" "$at"/season/truth/*.csv \
    >"$work/figures/$seed.txt"
  rm -rf "$at"
}
export -f season_figures
export build work days

seq 1 "$seasons" | xargs -P "$jobs" -I{} bash -c 'season_figures {}'

echo "${seasons} fair seasons of ${days} race days (make_season --fair --seed 1..${seasons}),"
echo "settled by kestramo-backtest --refunds count at 2,000 resamples, in $((SECONDS - started)) s"
cat "$work"/figures/*.txt | LC_ALL=C awk '
  function rows_of(table, type) { return counted[table, type] + undefined[table, type] }
  $1 != "difference" {
    row = $1 SUBSEP $2
    if ($3 == "-") { undefined[row]++; next }
    counted[row]++
    if ($3 + 0 > $5 + 0) above[row]++
    else if ($4 + 0 < $5 + 0) below[row]++
    width[row] += $4 - $3; truth[row] += $5
    next
  }
  {
    differences[$2]++
    if ($3 <= $5 && $5 <= $4) holds_truth[$2]++
    if ($3 <= 0 && 0 <= $4) holds_zero[$2]++
    difference_truth[$2] += $5; difference_width[$2] += $4 - $3
  }
  END {
    printf "%-9s %-9s %6s %6s %7s %7s %7s %8s %8s  %s\n", "table", "bet type", "rows",
      "no int", "holds", "above", "below", "truth", "width", "band"
    for (table = 1; table <= 2; table++) {
      name = table == 1 ? "total" : "month"
      for (kind = 1; kind <= 3; kind++) {
        type = kind == 1 ? "win" : kind == 2 ? "place" : "quinella"
        row = name SUBSEP type
        n = counted[row]
        if (n == 0) continue
        printf "%-9s %-9s %6d %6d %6.1f%% %6.1f%% %6.1f%% %7.2f%% %7.2fpt  %s\n", name, type,
          rows_of(name, type), undefined[row], 100 * (n - above[row] - below[row]) / n,
          100 * above[row] / n, 100 * below[row] / n, truth[row] / n, width[row] / n,
          table == 1 ? "92-98 %" : "reported only"
      }
    }
    printf "%-9s %-9s %7s %12s %8s %9s %8s\n", "versus", "bet type", "seasons", "holds truth",
      "holds 0", "truth", "width"
    for (kind = 1; kind <= 2; kind++) {
      type = kind == 1 ? "win" : "place"
      n = differences[type]
      if (n == 0) continue
      # ◎ - ○ takes 9 bytes in UTF-8 and 5 columns.
      printf "◎ - ○     %-9s %7d %11.1f%% %7.1f%% %+7.2fpt %6.2fpt  about 95 %%\n", type, n,
        100 * holds_truth[type] / n, 100 * holds_zero[type] / n,
        difference_truth[type] / n, difference_width[type] / n
    }
    print "holds: the intervals that hold the truth; above, below: those wholly above or"
    print "below it; no int: rows without an interval (stakes on one day only); truth, width:"
    print "their means; versus: ◎ against ○ on the same races, the paired interval of the"
    print "difference in points (its truth near 0) and how often it holds the truth, and 0"
  }'
