/*
 * Groups dated races into years or months by cutting digits off their yyyymmdd dates, and gives
 * each race its period's place in the sorted list.
 */
#include "sweep/walk_forward.h"

#include <algorithm>

#include "race/race_key.h"
#include "text/number_format.h"

namespace zoltea {

// 20160305 becomes 2016 by year and 201603 by month, so the numbers sort in time order.
int period_of_date(int date, SweepSplit split) {
  return split == SweepSplit::walk_forward_year ? date / 10000 : date / 100;
}

WalkForward walk_forward_of(const SweepRaces& races, SweepSplit split) {
  WalkForward walk;
  for (const SweepRace& race : races.races) {
    if (race.date != 0)
      walk.periods.push_back(period_of_date(race.date, split));
  }
  std::sort(walk.periods.begin(), walk.periods.end());
  walk.periods.erase(std::unique(walk.periods.begin(), walk.periods.end()),
                     walk.periods.end());
  // A second pass, because places are final only once the list is sorted and without duplicates.
  // Undated races get an entry too, keeping period_at in step with the races.
  for (const SweepRace& race : races.races) {
    walk.period_at.push_back(
        race.date == 0
            ? -1
            : static_cast<int>(
                  std::lower_bound(walk.periods.begin(), walk.periods.end(),
                                   period_of_date(race.date, split)) -
                  walk.periods.begin()));
  }
  return walk;
}

std::string period_name(int period, SweepSplit split) {
  return split == SweepSplit::walk_forward_year ? integer_text(period)
                                                : month_text(period);
}

}  // namespace zoltea
