// Race screening and marks. The marks ◎ ○ ▲ go to the three runners whose win
// share differs most from their place share. A race is reported only when the
// runner with the largest such difference is not the favourite (the largest
// win share) and at least one spread index is below the index line.
#pragma once

#include <string_view>

#include "race/race_table.h"
#include "race/screening_lines.h"
#include "text/marks.h"

namespace zoltea {

// True when the race is reported. Clears the marks of slots 1..18, makes the
// runners' share gaps absolute and sorts the runners by it; for a reported
// race it then marks slots 1, 2 and 3 (whatever runner_count is), sets picks
// and leaves the runners in ascending horse-number order.
// REQUIRES: compute_spread_indices has run on this race.
bool screen_race(RaceTable& table, const ScreeningLines& lines = {});

// False when screen_race would certainly not report the race, found without
// its sorts: no shares, no index below the line, or a largest gap that one
// runner alone has and that runner the favourite (the first of the largest
// win shares in slot order, as the sort leaves it). A race that screen_race
// does not report leaves nothing that any output shows, so the run may pass
// it over without screening it.
// REQUIRES: compute_spread_indices has run on this race.
bool may_be_reported(const RaceTable& table, const ScreeningLines& lines = {});

}  // namespace zoltea
