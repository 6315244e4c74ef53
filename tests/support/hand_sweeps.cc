/*
 * Builds small sweep inputs by hand: races with a single win bet each, and options whose grid
 * varies in the index line alone.
 */
#include "support/hand_sweeps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "sweep/sweep_grid.h"

namespace zoltea::testing {

void add_win_race(SweepRaces& races, int date, double index, long long paid,
                  std::uint32_t day) {
  SweepRace race{};
  race.lowest_index = index;
  race.date = date;
  // A race without a date (0) gets the largest order date, so it sorts after the dated ones.
  race.order_date = date != 0 ? date : std::numeric_limits<int>::max();
  race.day_index = day;
  // Taken before the bet is added, so it is that bet's own index.
  race.first_bet = static_cast<std::uint32_t>(races.bets.size());
  race.bet_count = 1;
  race.on_picks.add(0);
  races.bets.push_back({BetType::win, horse_selection(1), 100, paid,
                        paid > 0 ? BetResult::hit : BetResult::miss, 1});
  races.races.push_back(race);
  // Highest day index plus one: races on days 0, 0 and 2 give 3.
  races.days = std::max(races.days, day + 1);
}

SweepOptions index_line_sweep(std::vector<double> index_lines) {
  SweepOptions options;
  options.grid.axis(ScreeningLine::index_line).values = std::move(index_lines);
  for (ScreeningLine line : {ScreeningLine::pair_low, ScreeningLine::pair_high,
                             ScreeningLine::third_above}) {
    // Held to its single default value.
    options.grid.axis(line).values = {ScreeningLines{}.*kind_of(line).value};
  }
  EXPECT_TRUE(count_settings(options.grid));
  options.min_bets = 1;
  return options;
}

}  // namespace zoltea::testing
