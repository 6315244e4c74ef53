// kestramo-view --sweep: a sweep's CSV (settlement/sweep_csv.h) as a page.
// Its head: the facts of the run (the grid, the bet types chosen by, the
// fewest bets), the chosen setting, and the types bought none of. Then heat
// maps: for each bet type bought, and for the bet types chosen together,
// the 回収率 of every setting over the two lines that the grid varies most,
// the other two held at the chosen setting's values: coloured by a scale
// centred on 100 % that spreads over the map's own range (heat_scale.h),
// with its key and the method's own setting's value on it; the chosen
// setting (the sweep's own choice, by the fewest bets its run carries) and
// the method's own outlined, or a note where the own is off the slice
// shown; the settings below the fewest bets marked, as left out of the
// choice; and their figures beside. Then the figures out of sample of the
// run's split: the setting chosen on the races before each period and the
// method's own, a walk-forward's periods also as a chart. Last, where the
// CSV holds it, the test of luck: Hansen's SPA p-value, PBO and the
// interval of the lead out of sample, each with how to read it, or why it
// is not given.
#pragma once

#include "base/status.h"
#include "platform/text_writer.h"
#include "settlement/sweep_csv.h"

namespace zoltea {

// Stops at an interrupt, between the maps and their rows.
// REQUIRES: `csv` holds a setting.
Status write_sweep_page(TextWriter& out, const SweepCsv& csv);

}  // namespace zoltea
