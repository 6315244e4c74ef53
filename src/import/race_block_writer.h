// One race's odds as a race block of the odds file that kestramo reads: the
// race header line, four lines of its own, and the ten odds lines with the
// horses in their columns and the bracket-quinella odds in the grid.
#pragma once

#include "import/race_odds.h"
#include "platform/text_writer.h"

namespace zoltea {

// REQUIRES: odds.key.course_code is 1-10.
void write_race_block(TextWriter& out, const RaceOdds& odds);

}  // namespace zoltea
