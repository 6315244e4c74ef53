// The races of an odds file one after another, for the programs that settle
// them against results (the sweep, the model): each race's block read into
// the race table and handed on with the line of its header. The file's own
// faults end the reading: a failed read, a block cut short (the message
// names its header's line), and a race that
// an earlier block holds already (a file of a block a snapshot, whose race
// would be counted once a snapshot). A file of no race that looks like
// something else (JV-Data records, a table, an odds file in UTF-8) is said
// to be that.
#pragma once

#include <functional>

#include "base/status.h"
#include "platform/byte_stream.h"
#include "race/race_table.h"

namespace zoltea {

// Takes each race once its block is read; `header_line` is the file's line
// of its header.
using OddsRaceTaker = std::function<void(RaceTable& table, long long header_line)>;

// Every race of the file in order, into `table` and to `take`; `read`
// counts them. Stops at an interrupt.
Status read_odds_races(ByteSource& odds_source, RaceTable& table,
                       const OddsRaceTaker& take, long long& read);

}  // namespace zoltea
