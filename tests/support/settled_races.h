// Settled races made directly, for the units that add them up: a race of
// the report on a day, and its one win bet already settled.
#pragma once

#include "settlement/bet.h"
#include "settlement/report_reader.h"

namespace zoltea::testing {

// Race `number` at 中山, 第5回 `day`日目, on yyyy `year` mmdd `month_day`
// (0 and 0: undated), with no horse rows.
ReportRace race_on(int year, int month_day, int day, int number);

// One win bet of 100 yen on horse 1, the ◎, settled as paying `paid` (a hit
// when it pays something, a miss when not).
RaceBets win_paying(long long paid);

}  // namespace zoltea::testing
