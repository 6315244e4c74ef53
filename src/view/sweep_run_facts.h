// The facts of a sweep's run at the head of its page: how many settings
// its grid holds and the values each line took, the bet types it chooses
// by, and the fewest bets a chosen setting needs.
#pragma once

#include "settlement/sweep_csv.h"
#include "view/html_writer.h"

namespace zoltea {

// One paragraph.
void write_sweep_run_facts(HtmlWriter& html, const SweepCsv& csv);

}  // namespace zoltea
