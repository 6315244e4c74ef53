// The sweep's text output (Shift_JIS, CR LF): the grid, the method's own
// setting's figures, the best settings in sample, the figures out of
// sample, and the test of luck; and the period rows of its CSV.
#pragma once

#include "platform/text_writer.h"
#include "settlement/sweep_csv.h"
#include "sweep/out_of_sample.h"
#include "sweep/sweep_choice.h"
#include "sweep/sweep_options.h"
#include "sweep/sweep_races.h"

namespace zoltea {

void write_sweep_output(TextWriter& out, const SweepOptions& options,
                        const SweepRaces& races, const SweepChoice& choice,
                        const OutOfSample& tried, const SweepLuckFacts& luck);

void write_period_csv_rows(TextWriter& csv, const OutOfSample& tried,
                           BetTypes shown);

}  // namespace zoltea
