// Days of bets whose truth is known, for the tests of the statistics: each
// day a number of 100-yen bets, each paying a fixed amount with a fixed
// chance, so that a row's expected 回収率 is chance * payout / 100 exactly.
#pragma once

#include <vector>

#include "stats/day_money.h"
#include "stats/random_stream.h"

namespace zoltea::testing {

struct BetPlan {
  double chance;     // of a bet paying
  long long payout;  // yen a paying bet returns
  int most_bets;     // bets a day: 1 to most_bets, each as likely
};

// The expected return over the stake.
double true_rate(const BetPlan& plan);

// `days` days of the plan, drawn from `stream`.
std::vector<DayMoney> betting_days(RandomStream& stream, int days,
                                   const BetPlan& plan);

// Adds to `day` `bets` bets of the plan.
void add_bets(RandomStream& stream, int bets, const BetPlan& plan,
              DayMoney& day);

}  // namespace zoltea::testing
