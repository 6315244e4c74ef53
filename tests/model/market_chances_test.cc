// The market's chances by the three methods on races worked by hand and on
// odds made by Shin's own model, and the fits of the power method's exponent
// and Shin's insider share on generated races of known truth.
#include "model/market_chances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "analysis/vote_shares.h"
#include "model/model_texts.h"
#include "race/race_table.h"
#include "stats/random_stream.h"
#include "support/test_names.h"

namespace zoltea {
namespace {

// In these rows the inverse odds need no correction, so the power method must settle at exponent 1
// and Shin's at insider share 0, and all three methods must agree. Odds of 0.0 mark a horse
// without odds: it adds nothing to the sum and its chance is 0.
struct NoOverroundRow {
  const char* name;
  std::vector<double> odds;
  std::vector<double> chances;  // the inverse odds, which sum to 1
};

// GoogleTest finds this overload by the row's type, so a failing case is reported by its name and
// not as a dump of bytes.
void PrintTo(const NoOverroundRow& row, std::ostream* out) { *out << row.name; }

const NoOverroundRow NO_OVERROUND_ROWS[] = {
    {"halves and quarters", {2.0, 4.0, 8.0, 8.0}, {0.5, 0.25, 0.125, 0.125}},
    {"five alike", {5.0, 5.0, 5.0, 5.0, 5.0}, {0.2, 0.2, 0.2, 0.2, 0.2}},
    {"two horses", {1.25, 5.0}, {0.8, 0.2}},
    {"a horse without odds is left out",
     {2.0, 0.0, 4.0, 4.0},
     {0.5, 0.0, 0.25, 0.25}},
};

class WithoutOverround : public ::testing::TestWithParam<NoOverroundRow> {};

TEST_P(WithoutOverround, EveryMethodGivesTheInverseOdds) {
  const NoOverroundRow& row = GetParam();
  const std::vector<double> multiplicative = multiplicative_chances(row.odds);
  const MarketChances power = power_chances(row.odds);
  const MarketChances shin = shin_chances(row.odds);
  EXPECT_NEAR(power.parameter, 1.0, 1e-12);
  EXPECT_NEAR(shin.parameter, 0.0, 1e-12);
  for (std::size_t h = 0; h < row.odds.size(); ++h) {
    // The division alone is held to 1e-15; the two methods that also report a parameter are
    // allowed 1e-12.
    EXPECT_NEAR(multiplicative[h], row.chances[h], 1e-15) << h;
    EXPECT_NEAR(power.chances[h], row.chances[h], 1e-12) << h;
    EXPECT_NEAR(shin.chances[h], row.chances[h], 1e-12) << h;
  }
}

INSTANTIATE_TEST_SUITE_P(HandWorked, WithoutOverround,
                         ::testing::ValuesIn(NO_OVERROUND_ROWS),
                         testing::RowName());

TEST(MultiplicativeChances, AreTheWinSharesTheFamilyShowsBitForBit) {
  const double odds[] = {1.7, 3.4, 12.9, 0.0, 48.2, 7.7, 250.3};
  RaceTable table{};
  table.runner_count = 7;
  // Slots count from 1, odds and chances from 0, hence the shift by one here and in the comparison
  // below. The fourth horse has no odds, so that case is compared too.
  for (int slot = 1; slot <= 7; ++slot) {
    table.slots[slot].win_odds = odds[slot - 1];
    table.slots[slot].place_odds = 1.5;
  }
  compute_vote_shares(table);
  ASSERT_TRUE(table.shares_defined);
  const std::vector<double> chances = multiplicative_chances(odds);
  // The comparison has no tolerance: a change in the order of the arithmetic on either side can
  // alter the last bit and fail here, even where the result is mathematically the same.
  for (int slot = 1; slot <= 7; ++slot)
    EXPECT_EQ(chances[slot - 1], table.slots[slot].win_share / 100.0) << slot;
}

TEST(MultiplicativeChances, TakeTheOverroundOutInProportion) {
  // Inverse odds 2/3, 1/3, 1/3 sum to 4/3.
  const double odds[] = {1.5, 3.0, 3.0};
  // Each inverse is divided by the sum: 2/3 over 4/3 is 0.5, and 1/3 over 4/3 is 0.25.
  const std::vector<double> chances = multiplicative_chances(odds);
  EXPECT_NEAR(chances[0], 0.5, 1e-15);
  EXPECT_NEAR(chances[1], 0.25, 1e-15);
  EXPECT_NEAR(chances[2], 0.25, 1e-15);
}

TEST(PowerChances, RaiseTheInverseOddsToThePowerThatSumsToOne) {
  // (1/3)^2 + (2/3)^2 + (2/3)^2 = 1: k = 2.
  const double odds[] = {3.0, 1.5, 1.5};
  const MarketChances power = power_chances(odds);
  EXPECT_NEAR(power.parameter, 2.0, 1e-12);
  EXPECT_NEAR(power.chances[0], 1.0 / 9.0, 1e-12);
  EXPECT_NEAR(power.chances[1], 4.0 / 9.0, 1e-12);
  // 0.8^2 + 0.6^2 = 1.
  const double pair[] = {1.25, 1.0 / 0.6};
  // The second odds are written as 1.0 / 0.6 so that the inverse comes back as 0.6; the inverses
  // sum to 1.4 and their squares, 0.64 and 0.36, to 1.
  const MarketChances power_of_pair = power_chances(pair);
  EXPECT_NEAR(power_of_pair.parameter, 2.0, 1e-12);
  EXPECT_NEAR(power_of_pair.chances[0], 0.64, 1e-12);
}

TEST(ShinChances, MatchAPublishedExample) {
  // The example of the Python package "shin" (Berk), whose iteration
  // stops at a change of z below 1e-12.
  const double odds[] = {2.6, 2.4, 4.3};
  const MarketChances shin = shin_chances(odds);
  // The tolerance is wider than the step at which the reference iteration stops, so its own last
  // digits don't decide the result.
  EXPECT_NEAR(shin.parameter, 0.01694251276407055, 1e-9);
  EXPECT_NEAR(shin.chances[0], 0.37299406033208965, 1e-9);
  EXPECT_NEAR(shin.chances[1], 0.4047794109200184, 1e-9);
  EXPECT_NEAR(shin.chances[2], 0.2222265287474275, 1e-9);
}

// Shin's odds (Shin 1993, eq. 5): with insider share z the bookmaker's
// inverse odds are y_i * sum_j y_j, y_i = sqrt(z p_i + (1 - z) p_i^2).
std::vector<double> shin_odds(const std::vector<double>& truth, double z) {
  // The inverse odds sum to the square of the total. Four horses at 0.25 with z = 0.05 have y
  // squared = 0.0125 + 0.059375 = 0.071875, so each inverse is 4 * 0.071875 = 0.2875 and their sum
  // 1.15. With z = 0 each y is p itself and there is no overround.
  std::vector<double> y;
  double total = 0.0;
  for (double p : truth) {
    y.push_back(std::sqrt(z * p + (1.0 - z) * p * p));
    total += y.back();
  }
  std::vector<double> odds;
  // A second loop is needed because every horse's odds depend on the finished total.
  for (double each : y) odds.push_back(1.0 / (each * total));
  return odds;
}

// The chances in `truth` must sum to 1, since the formula for the odds takes them as
// probabilities.
struct ShinRow {
  const char* name;
  std::vector<double> truth;
  double z;
};

void PrintTo(const ShinRow& row, std::ostream* out) { *out << row.name; }

class ShinsOwnOdds : public ::testing::TestWithParam<ShinRow> {};

// A round trip: odds are made from a known truth and share, and the method under test must recover
// both.
TEST_P(ShinsOwnOdds, GiveBackTheTruthAndTheInsiderShare) {
  const ShinRow& row = GetParam();
  const MarketChances shin = shin_chances(shin_odds(row.truth, row.z));
  EXPECT_NEAR(shin.parameter, row.z, 1e-10);
  for (std::size_t h = 0; h < row.truth.size(); ++h)
    EXPECT_NEAR(shin.chances[h], row.truth[h], 1e-10) << h;
}

INSTANTIATE_TEST_SUITE_P(
    Models, ShinsOwnOdds,
    ::testing::Values(ShinRow{"three, few insiders", {0.5, 0.3, 0.2}, 0.02},
                      ShinRow{
                          "a strong favourite", {0.7, 0.2, 0.06, 0.04}, 0.1},
                      ShinRow{"four alike", {0.25, 0.25, 0.25, 0.25}, 0.05},
                      ShinRow{"a field of twelve",
                              {0.22, 0.16, 0.12, 0.1, 0.08, 0.07, 0.06, 0.05,
                               0.05, 0.04, 0.03, 0.02},
                              0.03}),
    testing::RowName());

TEST(MarketChances, OfOverroundOddsSumToOneAndKeepTheirOrder) {
  RandomStream stream = random_stream(3701, 0);
  for (int race = 0; race < 200; ++race) {
    // From 2 to 18 horses; at least two are needed for the tie set below, which writes to the
    // second horse.
    const int horses = 2 + static_cast<int>(draw_below(stream, 17));
    std::vector<double> odds;
    for (int h = 0; h < horses; ++h)
      // Tenths from 1.1 to 300, rounded as published; now and then a tie.
      odds.push_back(
          std::round((1.1 + 300.0 * draw_unit(stream) * draw_unit(stream)) *
                     10.0) /
          10.0);
    // Every fourth race gets a sure tie, so the check for equal odds doesn't hang on rounding to
    // make one.
    if (race % 4 == 0) odds[1] = odds[0];
    double inverse_sum = 0.0;
    for (double each : odds) inverse_sum += 1.0 / each;
    const std::vector<double> multiplicative = multiplicative_chances(odds);
    const MarketChances power = power_chances(odds);
    const MarketChances shin = shin_chances(odds);
    // Random odds need not hold an overround: two horses at 10.0 and 20.0 sum to only 0.15. Such
    // races skip the checks on the parameters and the favourite but still take those on sum and
    // order.
    if (inverse_sum > 1.0) {
      EXPECT_GT(power.parameter, 1.0) << race;
      EXPECT_GT(shin.parameter, 0.0) << race;
    }
    for (const std::vector<double>* chances :
         {&multiplicative, &power.chances, &shin.chances}) {
      double sum = 0.0;
      for (double chance : *chances) sum += chance;
      EXPECT_NEAR(sum, 1.0, 1e-12) << race;
      for (int a = 0; a < horses; ++a)
        for (int b = 0; b < horses; ++b) {
          if (odds[a] < odds[b]) {
            EXPECT_GT((*chances)[a], (*chances)[b]) << race;
          }
          if (odds[a] == odds[b]) {
            // Horses at the same odds must get identical chances, with no tolerance, wherever they
            // stand in the field.
            EXPECT_EQ((*chances)[a], (*chances)[b]) << race;
          }
        }
    }
    // Both corrections move chance from the long shot to the favourite.
    int favourite = 0;
    // Among equal lowest odds the first horse is kept; the others have the same chances, so the
    // choice doesn't matter.
    for (int h = 1; h < horses; ++h)
      if (odds[h] < odds[favourite]) favourite = h;
    // The margin leaves out races with hardly any overround, where the shift could be lost in
    // rounding and the strict comparisons fail.
    if (inverse_sum > 1.0 + 1e-9) {
      EXPECT_GT(power.chances[favourite], multiplicative[favourite]) << race;
      EXPECT_GT(shin.chances[favourite], multiplicative[favourite]) << race;
    }
  }
}

// Races of 5 to 16 horses of random strengths, the winner drawn from
// `truth`, the odds from `odds_of`.
template <typename OddsOf>
std::vector<RaceOdds> drawn_races(std::uint64_t seed, int count,
                                  OddsOf odds_of) {
  RandomStream stream = random_stream(seed, 0);
  std::vector<RaceOdds> races(static_cast<std::size_t>(count));
  for (RaceOdds& race : races) {
    const int horses = 5 + static_cast<int>(draw_below(stream, 12));
    std::vector<double> truth;
    double total = 0.0;
    for (int h = 0; h < horses; ++h) {
      // The product of two draws makes weak horses more common than strong ones, and the added
      // 0.02 keeps every chance above zero, so the odds made from it stay finite.
      truth.push_back(0.02 + draw_unit(stream) * draw_unit(stream));
      total += truth.back();
    }
    // The strengths must become chances before the winner is drawn and the odds are made, as both
    // steps take them to sum to 1.
    for (double& p : truth) p /= total;
    double drawn = draw_unit(stream);
    int winner = 0;
    // Walks down the chances until the draw falls within one: 0.6 against 0.5, 0.3, 0.2 leaves 0.1
    // after the first horse, so the second wins. The bound on `winner` gives the race to the last
    // horse if rounding leaves a remainder.
    while (winner + 1 < horses && drawn >= truth[winner])
      drawn -= truth[winner++];
    race.win_odds = odds_of(truth);
    race.winners = {winner};
  }
  return races;
}

TEST(PowerFit, FindsTheExponentOfTheTruth) {
  // The truth is the inverse odds to the power 1.3 (over their sum): the
  // odds are the truth to the power 1/1.3, after a take of 20 %.
  constexpr double K = 1.3;
  const std::vector<RaceOdds> races =
      drawn_races(3702, 3000, [&](const std::vector<double>& truth) {
        std::vector<double> odds;
        // Raised to K, the inverse odds become p / 0.8^K, so the take is a common factor that
        // cancels when they are divided by their sum.
        for (double p : truth) odds.push_back(0.8 / std::pow(p, 1.0 / K));
        return odds;
      });
  ParameterFit fit;
  ASSERT_TRUE(fit_power_exponent(races, fit).is_ok());
  EXPECT_GT(fit.standard_error, 0.0);
  // Without this bound a huge standard error would let any estimate pass the next check; with it,
  // the miss allowed is below 0.35.
  EXPECT_LT(fit.standard_error, 0.1);
  EXPECT_NEAR(fit.estimate, K, 3.5 * fit.standard_error);
}

TEST(ShinFit, FindsTheInsiderShareOfTheTruth) {
  constexpr double Z = 0.08;
  // A seed of its own gives this fit different races from those of the power fit.
  const std::vector<RaceOdds> races = drawn_races(
      3703, 3000,
      [&](const std::vector<double>& truth) { return shin_odds(truth, Z); });
  ParameterFit fit;
  ASSERT_TRUE(fit_shin_share(races, fit).is_ok());
  EXPECT_GT(fit.standard_error, 0.0);
  EXPECT_LT(fit.standard_error, 0.05);
  EXPECT_NEAR(fit.estimate, Z, 3.5 * fit.standard_error);
}

TEST(MarketFits, RefuseRacesWhoseWinnerHasNoOdds) {
  // The first race's winner has odds 0.0 and the second has a single horse, certain to win
  // whatever the parameter, so neither can be fitted.
  const std::vector<RaceOdds> races = {{{2.0, 0.0, 3.0}, {1}}, {{2.0}, {0}}};
  ParameterFit fit;
  EXPECT_EQ(fit_power_exponent(races, fit).message(), NO_RACE_TO_FIT);
  EXPECT_EQ(fit_shin_share(races, fit).message(), NO_RACE_TO_FIT);
}

}  // namespace
}  // namespace zoltea
