// The sweep's figures out of sample, from the periods of its CSV: of a
// split at a date, the setting chosen on the races before it and the
// method's own, tried on the races after; of a walk-forward, each period's
// chosen setting and 回収率 beside the method's own, as a chart and a
// table, and their totals.
#pragma once

#include "settlement/sweep_csv.h"
#include "view/html_writer.h"
#include "view/sweep_page_grid.h"

namespace zoltea {

// The section, "out-of-sample" by id; nothing where the CSV has no periods.
void write_sweep_out_of_sample(HtmlWriter& html, const SweepCsv& csv,
                               const SweepPageGrid& grid);

}  // namespace zoltea
