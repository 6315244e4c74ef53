// Sweeps on races made by hand, for the units of the sweep: races of one
// win bet each whose index and payout the test picks, and the options of a
// sweep that varies the index line alone.
#pragma once

#include <cstdint>
#include <vector>

#include "sweep/sweep_options.h"
#include "sweep/sweep_races.h"

namespace zoltea::testing {

// A race with one win bet on its ◎ that pays `paid` on 100 yen, reported
// when the index line is above `index`, on race day `day` of the races.
void add_win_race(SweepRaces& races, int date, double index, long long paid,
                  std::uint32_t day = 0);

// A sweep over `index_lines`, the other lines held at the method's own, that
// chooses among settings of a bet or more.
SweepOptions index_line_sweep(std::vector<double> index_lines);

}  // namespace zoltea::testing
