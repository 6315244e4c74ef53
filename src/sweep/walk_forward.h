// The periods of a walk-forward: the years (yyyy) or months (yyyymm) of the
// dated races, in time order, and the period of each race. Each period after
// the first is tried with the setting chosen on all the periods before it.
// Undated races belong to no period.
#pragma once

#include <string>
#include <vector>

#include "settlement/sweep_csv.h"
#include "sweep/sweep_races.h"

namespace zoltea {

struct WalkForward {
  std::vector<int> periods;
  std::vector<int> period_at;  // by race of SweepRaces::races; -1 undated
};

// REQUIRES: split is a walk-forward by year or by month.
WalkForward walk_forward_of(const SweepRaces& races, SweepSplit split);

// The period of a race of that date: yyyy, or yyyymm.
int period_of_date(int date, SweepSplit split);

// "2016", or "2016-03".
std::string period_name(int period, SweepSplit split);

}  // namespace zoltea
