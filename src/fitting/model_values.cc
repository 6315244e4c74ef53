/*
 * Prices single bets out of sample and sums their stakes and payouts by pricing route and band of
 * value. value_tables takes the races that have a predicting period, turns the model's win chances
 * into place chances and values both kinds of bet; closing_stake_values replaces the low-end place
 * values where a race's stakes allow it. A bet is added both to its band's totals and to that
 * band's sums by day, from which the intervals are drawn at the end. The horse columns of the
 * season and the study run in parallel, a race's part starting at first_horse.
 */
#include "fitting/model_values.h"

#include <span>

#include "model/bet_values.h"
#include "model/payout_rule.h"
#include "model/place_chances.h"
#include "settlement/bet.h"
#include "stats/harville.h"

namespace zoltea {

// An upper end belongs to the band above it: 0.79 gives band 0, 0.8 gives band 1, and 1.1 or more
// gives band 4.
int value_band_of(double value) {
  for (int band = 0; band < VALUE_BANDS - 1; ++band)
    if (value < VALUE_BAND_ENDS[band]) return band;
  return VALUE_BANDS - 1;
}

namespace {

// The race's place values from its H1 stakes, or false where a horse with a
// chance has no stake, or the pool less than its horses' stakes.
bool closing_stake_values(const StudySeason& season, const StudyRace& race,
                          const H1Stakes& stakes, std::span<const double> model,
                          int places, const DiscountExponents& exponents,
                          std::vector<double>& values) {
  std::vector<long long> horse_stakes(race.horses);
  long long sum = 0;
  for (std::size_t h = 0; h < race.horses; ++h) {
    // The pool's stakes are looked up by horse number, while the model's chances and horse_stakes
    // go by position in the race.
    const int number = season.horse_number[race.first_horse + h];
    horse_stakes[h] = stakes.place.horses[number];
    if (model[h] > 0.0 && horse_stakes[h] <= 0) return false;
    sum += horse_stakes[h];
  }
  // Refunded stakes leave the pool before the test: 1000 staked with 100 refunded leaves 900, so
  // horses summing to 950 make the race unusable.
  const long long pool_stake = stakes.place.total - stakes.place.refunded;
  if (pool_stake < sum) return false;
  const PlacePool pool = {&payout_rule_on(race.date), pool_stake, horse_stakes};
  // Written only once every test has passed, so after a false the caller still holds its low-end
  // values.
  values = place_values_from_stakes(model, places, exponents.second.estimate,
                                    exponents.third.estimate, pool);
  return true;
}

}  // namespace

ValueTables value_tables(const StudySeason& season, const SignalStudy& study,
                         bool all_horses,
                         std::span<const H1Stakes* const> race_stakes,
                         const ResampleOptions& resampling) {
  ValueTables tables;
  tables.all_horses = all_horses;
  tables.closing_stakes = !race_stakes.empty();
  constexpr int TYPES = VALUE_ROUTES;
  // By type and band, a row of days.
  std::vector<std::vector<DayMoney>> days(TYPES * VALUE_BANDS,
                                          std::vector<DayMoney>(season.days));
  const auto add_bet = [&](int type, double value, int paid, std::size_t day) {
    const int band = value_band_of(value);
    ValueBand& cell = tables.bands[type][band];
    ++cell.bets;
    cell.stake += BET_STAKE;
    cell.paid += paid;
    // One flat row per type and band: type 1, band 2 is row 1 * 5 + 2 = 7. The intervals are read
    // back by the same formula.
    DayMoney& money = days[type * VALUE_BANDS + band][day];
    money.stake += BET_STAKE;
    money.paid += paid;
  };
  for (std::size_t at = 0; at < season.races.size(); ++at) {
    const int period = study.predicted_by[at];
    // A negative period marks a race without a prediction; it must be skipped before period
    // indexes study.periods.
    if (period < 0) continue;
    const StudyRace& race = season.races[at];
    const std::span<const double> model =
        std::span(study.model_win).subspan(race.first_horse, race.horses);
    const std::span<const double> odds =
        std::span(season.win_odds).subspan(race.first_horse, race.horses);
    const std::span<const double> low =
        std::span(season.place_low_odds).subspan(race.first_horse, race.horses);
    const DiscountExponents& exponents = study.periods[period].fit.exponents;
    const int places = paid_places(race.horses);
    const std::vector<double> in_places =
        places > 0 ? discounted_harville_place_chances(
                         model, places, exponents.second.estimate,
                         exponents.third.estimate)
                   : std::vector<double>(race.horses, 0.0);
    const std::vector<double> win_values = values_at_odds(model, odds);
    std::vector<double> place_values = values_at_odds(in_places, low);
    int place_route = static_cast<int>(ValueRoute::place_low_end);
    // The test for empty comes first because race_stakes may hold no entry to index.
    if (!race_stakes.empty() && race_stakes[at] != nullptr && places > 0 &&
        closing_stake_values(season, race, *race_stakes[at], model, places,
                             exponents, place_values))
      place_route = static_cast<int>(ValueRoute::place_closing_stakes);
    // Each pair line stands for two bets, so 3 lines add 6.
    if (!all_horses) tables.pair_bets_left_out += 2LL * race.pair_lines;
    for (std::size_t h = 0; h < race.horses; ++h) {
      const std::size_t column = race.first_horse + h;
      if (!all_horses && !season.picked[column]) continue;
      add_bet(static_cast<int>(ValueRoute::win_odds), win_values[h],
              season.win_paid[column], race.day_index);
      // A horse without low place odds gets no place bet, even where the race is priced from
      // stakes.
      if (places > 0 && low[h] > 0.0)
        add_bet(place_route, place_values[h], season.place_paid[column],
                race.day_index);
    }
  }
  if (resampling.resamples == 0) return tables;  // --resamples 0: none
  std::vector<DayRow> rows(days.begin(), days.end());
  const std::vector<RateInterval> intervals =
      rate_intervals(rows, resampling, IntervalMethod::bca);
  for (int type = 0; type < TYPES; ++type)
    for (int band = 0; band < VALUE_BANDS; ++band)
      tables.bands[type][band].interval = intervals[type * VALUE_BANDS + band];
  return tables;
}

}  // namespace zoltea
