// The sweep's test of luck, from the facts its CSV holds: Hansen's SPA
// p-value, the probability of backtest overfitting (PBO) and the interval
// of the chosen setting's lead out of sample, each with how to read it, or
// why it is not given.
#pragma once

#include "settlement/sweep_csv.h"
#include "view/html_writer.h"

namespace zoltea {

// The section, "luck" by id; nothing where the CSV gives no test.
void write_sweep_luck(HtmlWriter& html, const SweepLuckFacts& luck);

}  // namespace zoltea
