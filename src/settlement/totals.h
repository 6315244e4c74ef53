// What settled bets add up to: per race, and per bet type and in all over the
// races of a run. A bet that was not sold counts nowhere.
#pragma once

#include "settlement/bet.h"
#include "settlement/bet_words.h"

namespace zoltea {

struct TypeTotals {
  long long races = 0;  // settled races with a bet of the type sold
  long long bets = 0;   // bets sold
  long long hits = 0;
  long long stake = 0;
  long long paid = 0;
};

struct Totals {
  TypeTotals by_type[BET_TYPE_COUNT];
  TypeTotals all;
};

// One settled race's bets added in.
void add_race(const RaceBets& bets, Totals& totals);

// What a race's bets cost and returned.
struct RaceMoney {
  long long stake = 0;
  long long paid = 0;
};
RaceMoney race_money(const RaceBets& bets);

// part * 100 / whole: 回収率 from return and stake, 的中率 from hits and
// bets.
// REQUIRES: whole != 0.
double percent(long long part, long long whole);

}  // namespace zoltea
