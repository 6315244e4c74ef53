// The bets' value tables on a small season set by hand: which bets count
// (the picks of the races predicted, or every horse's), the band each
// value falls in at the bands' edges, the money of each band, the pair
// bets counted, and the intervals only where a band bet on two days.
#include "fitting/model_values.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "model/bet_values.h"

namespace zoltea {
namespace {

// Three races of five horses on three days: the first trained on only,
// the second and third predicted by the one period. The second's model
// chances and odds put its win values at 0.8, 1.05, 0.75, 0.95 and 1.5;
// the third's all at 0.8. Only the second prices place bets: its horse 0
// (place chance 0.7075 at 1.0) and horse 4 (0.1191 at 20.0).
struct HandSeason {
  StudySeason season;
  SignalStudy study;

  HandSeason() {
    season.days = 3;
    for (std::uint32_t at = 0; at < 3; ++at) {
      StudyRace race;
      race.day_index = at;
      race.date = 20110430 + static_cast<int>(at);
      race.first_horse = 5 * at;
      race.horses = 5;
      race.pair_lines = at == 0 ? 5 : at == 1 ? 3 : 0;
      season.races.push_back(race);
    }
    season.win_odds = {2.0, 3.5,  5.0, 9.5, 30.0, 2.0, 3.5, 5.0,
                       9.5, 30.0, 4.0, 4.0, 4.0,  4.0, 4.0};
    season.place_low_odds = {1.0, 0,    0, 0, 20.0, 1.0, 0, 0,
                             0,   20.0, 0, 0, 0,    0,   0};
    season.win_paid = {200, 0, 0, 0, 0, 200, 0, 0, 0, 0, 0, 0, 400, 0, 0};
    season.place_paid = {110, 0, 0, 0, 500, 110, 0, 0, 0, 500, 0, 0, 0, 0, 0};
    season.picked = {1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    season.horse_number = {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5};
    season.win_share.assign(15, 20.0);
    season.place_share.assign(15, 20.0);
    study.periods.resize(1);
    study.periods[0].fit.exponents.second.estimate = 1.0;
    study.periods[0].fit.exponents.third.estimate = 1.0;
    study.predicted_by = {-1, 0, 0};
    study.model_win = {0.4, 0.3,  0.15, 0.1, 0.05, 0.4, 0.3, 0.15,
                       0.1, 0.05, 0.2,  0.2, 0.2,  0.2, 0.2};
  }
};

struct Money {
  long long bets, paid;
  bool operator==(const Money&) const = default;
};

std::vector<Money> money_of(const ValueTables& tables, int type) {
  std::vector<Money> money;
  for (const ValueBand& band : tables.bands[type]) {
    EXPECT_EQ(band.stake, 100 * band.bets);
    money.push_back({band.bets, band.paid});
  }
  return money;
}

TEST(ValueTables, ThePicksOfThePredictedRacesInTheirBands) {
  const HandSeason hand;
  const ValueTables tables =
      value_tables(hand.season, hand.study, false, {}, {0, 1, 1, nullptr});
  EXPECT_FALSE(tables.all_horses);
  // 0.8 is the second band's low edge; 1.5 the last band's.
  EXPECT_EQ(money_of(tables, 0),
            (std::vector<Money>{{0, 0}, {1, 200}, {0, 0}, {0, 0}, {1, 0}}));
  EXPECT_EQ(money_of(tables, 1),
            (std::vector<Money>{{1, 110}, {0, 0}, {0, 0}, {0, 0}, {1, 500}}));
  EXPECT_EQ(tables.pair_bets_left_out, 6);  // the second race's three lines
  for (const auto& type : tables.bands)
    for (const ValueBand& band : type) EXPECT_FALSE(band.interval.defined);
}

TEST(ValueTables, EveryHorseWithAllHorsesAndIntervalsOverTwoDays) {
  const HandSeason hand;
  const ValueTables tables =
      value_tables(hand.season, hand.study, true, {}, {400, 7, 1, nullptr});
  EXPECT_TRUE(tables.all_horses);
  EXPECT_EQ(money_of(tables, 0),
            (std::vector<Money>{{1, 0}, {6, 600}, {1, 0}, {1, 0}, {1, 0}}));
  EXPECT_EQ(money_of(tables, 1),
            (std::vector<Money>{{1, 110}, {0, 0}, {0, 0}, {0, 0}, {1, 500}}));
  EXPECT_EQ(tables.pair_bets_left_out, 0);
  // The 0.8 band bet on two days, the others on one.
  for (int band = 0; band < VALUE_BANDS; ++band)
    EXPECT_EQ(tables.bands[0][band].interval.defined, band == 1) << band;
  const RateInterval& two_days = tables.bands[0][1].interval;
  EXPECT_LE(two_days.low, 1.0);
  EXPECT_GE(two_days.high, 1.0);
  EXPECT_GE(two_days.low, 0.0);
}

// The second race's place pool staked 1,000 units, 400 on the favourite:
// its place bets go to the closing stakes' bands, at the values the pool's
// finishes give, the other races' staying at the low end.
TEST(ValueTables, APlaceBetOfARaceWithStakesIsPricedFromThem) {
  const HandSeason hand;
  H1Stakes stakes;
  stakes.place.total = 1000;
  const long long horse_stakes[] = {400, 250, 180, 120, 50};
  for (int number = 1; number <= 5; ++number)
    stakes.place.horses[number] = horse_stakes[number - 1];
  const std::vector<const H1Stakes*> race_stakes = {&stakes, &stakes, nullptr};
  const ValueTables tables = value_tables(hand.season, hand.study, false,
                                          race_stakes, {0, 1, 1, nullptr});
  EXPECT_TRUE(tables.closing_stakes);
  const PlacePool pool = {&payout_rule_on(20110501), 1000, horse_stakes};
  const std::vector<double> values = place_values_from_stakes(
      std::span(hand.study.model_win).subspan(5, 5), 2, 1.0, 1.0, pool);
  std::vector<Money> expected(VALUE_BANDS, Money{0, 0});
  expected[value_band_of(values[0])].bets += 1;
  expected[value_band_of(values[0])].paid += 110;
  expected[value_band_of(values[4])].bets += 1;
  expected[value_band_of(values[4])].paid += 500;
  EXPECT_EQ(money_of(tables, 2), expected);
  EXPECT_EQ(money_of(tables, 1), std::vector<Money>(VALUE_BANDS, Money{0, 0}));
  // The first race, trained on only, is priced by none.
  EXPECT_EQ(money_of(tables, 0),
            (std::vector<Money>{{0, 0}, {1, 200}, {0, 0}, {0, 0}, {1, 0}}));
}

TEST(ValueTables, BandsByTheirLowEdges) {
  EXPECT_EQ(value_band_of(0.0), 0);
  EXPECT_EQ(value_band_of(0.7999), 0);
  EXPECT_EQ(value_band_of(0.8), 1);
  EXPECT_EQ(value_band_of(1.0), 3);
  EXPECT_EQ(value_band_of(1.1), 4);
  EXPECT_EQ(value_band_of(7.0), 4);
}

}  // namespace
}  // namespace zoltea
