// One O1 record as a race block of the odds file that kestramo reads: the
// race header line, four lines of its own, and the ten odds lines with the
// horses in their columns and the bracket-quinella odds in the grid.
#pragma once

#include "import/o1_record.h"
#include "platform/text_writer.h"

namespace zoltea {

void write_race_block(TextWriter& out, const O1Record& record);

}  // namespace zoltea
