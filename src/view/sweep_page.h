// kestramo-view --sweep: a sweep's CSV (settlement/sweep_csv.h) as a page of
// heat maps. For each bet type, and for the bet types chosen together, the
// 回収率 of every setting over the two lines that the grid varies most, the
// other two held at the chosen setting's values; the method's own setting
// and the chosen one (the sweep's own choice, by the fewest bets its run
// carries) marked, and their figures beside.
#pragma once

#include "base/status.h"
#include "platform/text_writer.h"
#include "settlement/sweep_csv.h"

namespace zoltea {

// Stops at an interrupt, between the maps and their rows.
// REQUIRES: `csv` holds a setting.
Status write_sweep_page(TextWriter& out, const SweepCsv& csv);

}  // namespace zoltea
