/*
 * Draws each day's bets from the caller's stream, which every call moves on, so the order of calls
 * decides what a row holds.
 */
#include "support/betting_days.h"

namespace zoltea::testing {

double true_rate(const BetPlan& plan) {
  return plan.chance * static_cast<double>(plan.payout) / 100.0;
}

void add_bets(RandomStream& stream, int bets, const BetPlan& plan,
              DayMoney& day) {
  for (int bet = 0; bet < bets; ++bet) {
    day.stake += 100;
    if (draw_unit(stream) < plan.chance) day.paid += plan.payout;
  }
}

std::vector<DayMoney> betting_days(RandomStream& stream, int days,
                                   const BetPlan& plan) {
  std::vector<DayMoney> row(static_cast<std::size_t>(days));
  for (DayMoney& day : row) {
    // The draw is 0 to most_bets - 1; the 1 added leaves no day without a bet.
    const int bets =
        1 + static_cast<int>(
                draw_below(stream, static_cast<std::uint32_t>(plan.most_bets)));
    add_bets(stream, bets, plan, day);
  }
  return row;
}

}  // namespace zoltea::testing
