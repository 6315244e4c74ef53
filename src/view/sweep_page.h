// kestramo-view --sweep: a sweep's CSV (settlement/sweep_csv.h) as a page,
// its sections in this order, each from its own unit: the run's facts
// (sweep_run_facts.h) with the chosen setting and the marks; a heat map of
// 回収率 for each bet type bought and for the bet types chosen together
// (sweep_heat_maps.h); the figures out of sample of the run's split
// (sweep_out_of_sample.h); and the test of luck (sweep_luck.h). The grid
// they all read the CSV by is sweep_page_grid.h.
#pragma once

#include "base/status.h"
#include "platform/text_writer.h"
#include "settlement/sweep_csv.h"

namespace zoltea {

// Stops at an interrupt, between the maps and their rows.
// REQUIRES: `csv` holds a setting.
Status write_sweep_page(TextWriter& out, const SweepCsv& csv);

}  // namespace zoltea
