#!/usr/bin/env bash
# The calibration tables of kestramo-backtest on seasons whose truth is
# known, each through kestramo-import, kestramo and kestramo-backtest
# --calibration-csv as a user runs them: ten seasons under --fair (the
# finish follows the market, so each Z is about standard normal, or
# narrower in a row where a race puts several bets: only one horse wins)
# and ten under --favourites (favourites win more often than their odds
# say). Prints, for the fair seasons pooled, the cells (the rows of the
# tables), their largest |Z| and the share with |Z| > 2, and the same of
# the cells of each fair season on its own; for the favourites pooled, the
# rows of the top band of win share that holds bets, then every row.
#   bash bench/calibration.sh [BUILD-FOLDER]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
for program in make_season kestramo-import kestramo kestramo-backtest; do
  if [ ! -x "$build/$program" ]; then
    echo "$build/$program is missing: build the programs first" >&2
    exit 1
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/kestramo-calibration-XXXXXX")
trap 'rm -rf "$work"' EXIT

# calibrate NAME O1-FILES HR-FILES: the O1 files imported, screened and
# settled against the HR files (each a glob), the calibration CSV in
# $work/NAME.csv.
calibrate() {
  local name=$1
  # shellcheck disable=SC2086 # the globs are meant to expand
  "$build/kestramo-import" $2 "$work/$name-odds.txt" 2>/dev/null
  "$build/kestramo" --quiet "$work/$name-odds.txt" "$work/$name-report.txt" 2>/dev/null
  # shellcheck disable=SC2086
  "$build/kestramo-backtest" --calibration-csv "$work/$name.csv" \
    "$work/$name-report.txt" $3 "$work/$name-backtest.txt" 2>/dev/null
}

# The cells of the CSVs given: how many, the largest |Z|, the share of
# |Z| > 2.
cells() {
  tr -d '\r' < <(cat "$@") | awk -F, '
    $1 != "table" { z = $7 < 0 ? -$7 : $7; ++n; if (z > most) most = z; if (z > 2) ++beyond }
    END { printf "%d cells, max |Z| %.2f, |Z| > 2 in %d (%.1f %%)\n", n, most, beyond, 100 * beyond / n }'
}

# The rows of a CSV, indented.
rows() { tr -d '\r' < "$1" | sed 's/^/  /'; }

fair=$work/fair
"$build/make_season" "$fair" 10 2015 --fair >/dev/null
calibrate fair "$fair/o1/*.txt" "$fair/hr/*.txt"
echo "--fair, ten seasons pooled: $(cells "$work/fair.csv")"
rows "$work/fair.csv"
seasons=()
for year in $(seq 2015 2024); do
  calibrate "fair-$year" "$fair/o1/$year*.txt" "$fair/hr/$year*.txt"
  seasons+=("$work/fair-$year.csv")
done
echo "--fair, each season on its own: $(cells "${seasons[@]}")"

favourites=$work/favourites
"$build/make_season" "$favourites" 10 2015 --favourites >/dev/null
calibrate favourites "$favourites/o1/*.txt" "$favourites/hr/*.txt"
echo "--favourites, ten seasons pooled, the top band of win share with bets:"
tr -d '\r' < "$work/favourites.csv" | awk -F, '
  $1 == "win_share" { if ($2 != top) { top = $2; k = 0 } row[++k] = $0 }
  END { for (at = 1; at <= k; ++at) { split(row[at], cell, ",")
    printf "  %s %s: %s bets, %s implied, %s hits, Z %s\n", cell[2], cell[3], cell[4], cell[5], cell[6], cell[7] } }'
rows "$work/favourites.csv"
