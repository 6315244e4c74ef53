// One race's odds (an O1 record, or a race of an odds table read into one)
// as a race block of the odds file that kestramo reads: the race header line,
// four lines of its own, and the ten odds lines with the horses in their
// columns and the bracket-quinella odds in the grid.
#pragma once

#include "import/o1_record.h"
#include "platform/text_writer.h"

namespace zoltea {

void write_race_block(TextWriter& out, const O1Record& record);

}  // namespace zoltea
