// The one record of figures: what bets add to a race, and races to a run,
// its losing runs and drawdown, with refunds left out or counted.
#include "settlement/figures.h"

#include <gtest/gtest.h>

#include <vector>

namespace zoltea {
namespace {

Bet bet(BetResult result, long long paid, bool counted = true) {
  Bet made{BetType::win, horse_selection(1), 100, paid, result, 1};
  made.counted = counted;
  return made;
}

Figures race_of(const std::vector<Bet>& bets) {
  Figures race;
  for (const Bet& each : bets) add_bet(race, each);
  return race;
}

TEST(Figures, ARunOfRacesItsLosingRunAndDrawdown) {
  Figures run;
  for (const auto& bets :
       std::vector<std::vector<Bet>>{{bet(BetResult::hit, 500)},
                                     {bet(BetResult::miss, 0)},
                                     {bet(BetResult::miss, 0)},
                                     {bet(BetResult::miss, 0)},
                                     {bet(BetResult::hit, 150)}}) {
    add_race(run, race_of(bets));
  }
  EXPECT_EQ(run.races, 5);
  EXPECT_EQ(run.bets, 5);
  EXPECT_EQ(run.hits, 2);
  EXPECT_EQ(run.stake, 500);
  EXPECT_EQ(run.paid, 650);
  EXPECT_EQ(run.longest_losing_run, 3);
  // Up 400 after the first, down to 100 after the fourth.
  EXPECT_EQ(run.max_drawdown, 300);
  EXPECT_EQ(*return_rate(run), 130.0);
  EXPECT_EQ(*mean_payout(run), 325);
}

TEST(Figures, ARefundLeftOutIsCountedApartAndNoRaceOfItsOwn) {
  Figures run;
  add_race(run, race_of({bet(BetResult::miss, 0)}));
  // A race whose one bet was refunded and left out: no race, and the
  // losing run goes on past it unbroken and no longer.
  add_race(run, race_of({bet(BetResult::refund, 100, false)}));
  add_race(run, race_of({bet(BetResult::miss, 0)}));
  EXPECT_EQ(run.races, 2);
  EXPECT_EQ(run.bets, 2);
  EXPECT_EQ(run.stake, 200);
  EXPECT_EQ(run.longest_losing_run, 2);
  EXPECT_EQ(run.refunds, 1);
  EXPECT_EQ(run.refunded, 100);
  // Counted, the refund is a bet that returned its stake and breaks no run
  // of misses either way: it is no hit.
  Figures counted;
  add_race(counted, race_of({bet(BetResult::refund, 100)}));
  EXPECT_EQ(counted.races, 1);
  EXPECT_EQ(counted.stake, 100);
  EXPECT_EQ(counted.paid, 100);
  EXPECT_EQ(counted.refunds, 1);
  EXPECT_FALSE(return_rate(Figures{}));
  EXPECT_FALSE(hit_rate(Figures{}));
  EXPECT_FALSE(mean_payout(Figures{}));
}

}  // namespace
}  // namespace zoltea
