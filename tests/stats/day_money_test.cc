// The 黒字日率's count: days that staked, and of them the days paid more
// than they staked.
#include "stats/day_money.h"

#include <gtest/gtest.h>

#include <vector>

namespace zoltea {
namespace {

TEST(ProfitDays, CountsTheDaysThatStakedAndThoseThatEndedInProfit) {
  const std::vector<DayMoney> days = {
      {1000, 1200},  // profit
      {1000, 1000},  // broke even: no profit
      {0, 0},        // no bet: not a day of the strategy's
      {500, 0},      // a loss
      {300, 310},    // profit by 10 yen
  };
  const ProfitDays counts = profit_days(days);
  EXPECT_EQ(counts.with_stake, 4);
  EXPECT_EQ(counts.profitable, 2);
}

}  // namespace
}  // namespace zoltea
