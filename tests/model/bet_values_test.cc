// The place bet's value from the pool's stakes against a small field worked
// by hand, and, on a larger one, against what the pool must pay out in all
// and the bounds of each horse's payouts; the value at odds.
#include "model/bet_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/place_chances.h"

namespace zoltea {
namespace {

TEST(BetValues, AtOddsIsTheChanceTimesTheOdds) {
  const std::vector<double> chances = {0.5, 0.25, 0.0};
  const std::vector<double> odds = {1.8, 4.0, 30.0};
  EXPECT_EQ(values_at_odds(chances, odds), (std::vector<double>{0.9, 1.0, 0}));
}

TEST(BetValues, PlaceFromStakesSumsTheFinishesWorkedByHand) {
  // Two places of four horses by plain Harville. 80 % of 1,000 units is
  // 80,000 yen; each pair's payouts, worked from the stakes 400, 300, 200
  // and 100 by the split of the left-over and the cut to 10 yen:
  const std::vector<double> win = {0.4, 0.3, 0.2, 0.1};
  const std::vector<long long> stakes = {400, 300, 200, 100};
  struct PairPayout {
    int first, second;
    double first_pays, second_pays;  // per yen
  };
  const PairPayout pairs[] = {{0, 1, 1.1, 1.1}, {0, 2, 1.2, 1.5},
                              {0, 3, 1.3, 2.5}, {1, 2, 1.5, 1.7},
                              {1, 3, 1.6, 3.0}, {2, 3, 2.2, 3.5}};
  std::vector<double> expected(4, 0.0);
  for (const PairPayout& pair : pairs) {
    const double a = win[pair.first], b = win[pair.second];
    const double chance = a * b / (1 - a) + b * a / (1 - b);
    expected[pair.first] += chance * pair.first_pays;
    expected[pair.second] += chance * pair.second_pays;
  }
  const PlacePool pool = {&payout_rule_on(20110501), 1000, stakes};
  const std::vector<double> values =
      place_values_from_stakes(win, 2, 1.0, 1.0, pool);
  ASSERT_EQ(values.size(), expected.size());
  for (std::size_t h = 0; h < values.size(); ++h)
    EXPECT_NEAR(values[h], expected[h], 1e-12) << "horse " << h;
}

TEST(BetValues, PlaceFromStakesPaysThePoolAndLiesWithinEachHorsesPayouts) {
  // Discounted, three places of seven: whatever the finish, the pool pays
  // 80 % of its stakes less at most 10 yen a winning unit of the cut, and
  // each horse's value lies between its place chance times its least and
  // its most payout.
  const std::vector<double> win = {0.32, 0.21, 0.15, 0.12, 0.1, 0.06, 0.04};
  const std::vector<long long> stakes = {2600, 1900, 1500, 1300,
                                         1100, 900,  700};
  long long pool_stake = 0;
  for (long long stake : stakes) pool_stake += stake;
  const PayoutRule& rule = payout_rule_on(20150101);
  const PlacePool pool = {&rule, pool_stake, stakes};
  const std::vector<double> values =
      place_values_from_stakes(win, 3, 0.8, 0.7, pool);
  const std::vector<double> in_places =
      discounted_harville_place_chances(win, 3, 0.8, 0.7);

  const int n = static_cast<int>(win.size());
  std::vector<double> least(n, 1e9), most(n, 0.0);
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b)
      for (int c = b + 1; c < n; ++c) {
        const long long placed[] = {stakes[a], stakes[b], stakes[c]};
        long long payouts[3];
        pool_payouts(rule, Pool::place, pool_stake, placed, payouts);
        const int horses[] = {a, b, c};
        for (int at = 0; at < 3; ++at) {
          least[horses[at]] = std::min(least[horses[at]], payouts[at] / 100.0);
          most[horses[at]] = std::max(most[horses[at]], payouts[at] / 100.0);
        }
      }
  double paid = 0.0;  // yen, expected, over all the winning units
  long long three_largest = stakes[0] + stakes[1] + stakes[2];
  for (int h = 0; h < n; ++h) {
    EXPECT_GT(values[h], in_places[h] * least[h]) << "horse " << h;
    EXPECT_LT(values[h], in_places[h] * most[h]) << "horse " << h;
    paid += values[h] * 100.0 * static_cast<double>(stakes[h]);
  }
  const double net = 0.8 * 100.0 * static_cast<double>(pool_stake);
  EXPECT_LE(paid, net + 1e-6);
  EXPECT_GE(paid, net - 10.0 * static_cast<double>(three_largest));
}

}  // namespace
}  // namespace zoltea
