/*
 * Counts in one pass; a day paid exactly its stake is not profitable.
 */
#include "stats/day_money.h"

namespace zoltea {

ProfitDays profit_days(DayRow days) {
  ProfitDays counts;
  for (const DayMoney& day : days) {
    if (day.stake == 0) continue;
    ++counts.with_stake;
    if (day.paid > day.stake) ++counts.profitable;
  }
  return counts;
}

}  // namespace zoltea
