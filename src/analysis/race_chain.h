// The race chain that every program screening odds runs, once a race's block
// is read: the brackets, the vote shares and the spread indices, then the
// screening and its marks.
#pragma once

#include "race/race_table.h"
#include "race/screening_lines.h"

namespace zoltea {

// True when the race is reported on `lines`; its table then holds the
// marks and picks (screening.h).
bool analyse_race(RaceTable& table, const ScreeningLines& lines = {});

}  // namespace zoltea
