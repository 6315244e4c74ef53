// A strategy's money by race day: what it staked and what it was paid back
// each day, in yen, the days in time order. Every statistic of this layer
// reads rows of these: a row is one strategy (a table row, a setting) over
// the same days as the rows beside it, with {0, 0} on the days it did not
// bet; the bootstrap keeps a day's stake and return together.
#pragma once

#include <span>

namespace zoltea {

struct DayMoney {
  long long stake = 0;
  long long paid = 0;
};

using DayRow = std::span<const DayMoney>;

// Days that staked something, and of them the days that ended in profit
// (paid more than staked): the 黒字日率 is profitable / with_stake.
struct ProfitDays {
  long long profitable = 0;
  long long with_stake = 0;
};

ProfitDays profit_days(DayRow days);

}  // namespace zoltea
