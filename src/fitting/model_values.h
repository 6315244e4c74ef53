// The bets' expected values out of sample, and how they paid: each bet of
// the races predicted (the picks' 単勝 and 複勝 of the races the method
// reports, or every horse's), its value from the model's chances of the
// period's walk-forward fit (bet_values.h), and per bet type the realized
// 回収率 of the bets of each band of value with its interval over race
// days. The place value is that of the odds file's low end of the place
// odds, a lower bound, or that of the place pool's closing stakes where
// H1 records give them. 馬連 and ワイド are priced by no odds the family
// reads: their bets are counted and left out.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "fitting/h1_records.h"
#include "model/signal_study.h"
#include "settlement/bet_kinds.h"
#include "stats/rate_intervals.h"

namespace zoltea {

// The bands of value by their upper ends; the last holds every value from
// the one before.
inline constexpr std::array<double, 4> VALUE_BAND_ENDS = {0.8, 0.9, 1.0, 1.1};
inline constexpr int VALUE_BANDS = static_cast<int>(VALUE_BAND_ENDS.size()) + 1;

// How a bet is priced: a win bet at its odds; a place bet at the low end
// of its place odds (a lower bound of its value), or, where the race's H1
// stakes are given, from the place pool's closing stakes.
enum class ValueRoute : std::uint8_t {
  win_odds,
  place_low_end,
  place_closing_stakes
};
inline constexpr int VALUE_ROUTES = 3;

constexpr BetType bet_type_of(ValueRoute route) {
  return route == ValueRoute::win_odds ? BetType::win : BetType::place;
}

struct ValueBand {
  long long bets = 0;
  long long stake = 0;  // yen, 100 a bet
  long long paid = 0;   // yen
  RateInterval interval;
};

struct ValueTables {
  bool all_horses = false;
  bool closing_stakes = false;  // H1 stakes given
  // By ValueRoute, then band.
  std::array<std::array<ValueBand, VALUE_BANDS>, VALUE_ROUTES> bands{};
  long long pair_bets_left_out = 0;  // 馬連 and ワイド, of the races predicted
};

// The band of a value.
int value_band_of(double value);

// The tables of the study's predicted races: every horse's bets with
// `all_horses`, else the picks' of the races reported. `race_stakes`, when
// not empty, holds each race's H1 stakes (null where none): a place bet of
// a race with them is priced from them, where every horse with a chance
// has a stake, and at the low end of its odds otherwise.
// REQUIRES: the season's bet columns filled (read_model_season), `study`
// its study; race_stakes empty or of the season's races.
ValueTables value_tables(const StudySeason& season, const SignalStudy& study,
                         bool all_horses,
                         std::span<const H1Stakes* const> race_stakes,
                         const ResampleOptions& resampling);

}  // namespace zoltea
