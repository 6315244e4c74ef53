// Finding races in the odds file and reading their blocks. A race header line
// starts with 第 and names a racecourse at bytes 5-8; the 14 lines after it are
// its block, whose odds lines give the horse number, win odds and place odds
// of the 18 horse slots. The reader only reads: what it met is its answer, and
// the run decides what follows.
#pragma once

#include <string_view>

#include "platform/line_reader.h"
#include "race/race_table.h"

namespace zoltea {

// True when `line` (as read, with its newline if any) is a race header line.
bool is_race_header(std::string_view line);

// How a block read ended: the whole block read; the file ended inside it (a
// broken block); or a read of the file failed, with its error number.
enum class BlockStatus { complete, file_ended, read_failed };

struct BlockRead {
  BlockStatus status;
  int error;  // the read's error number when status is read_failed, else 0
};

// Reads the 14 lines that follow a race header line and stores number,
// win_odds and place_odds of slots 1..18; no other field is touched. Stops at
// the first line that cannot be read.
BlockRead read_race_block(LineReader& odds, RaceTable& table);

}  // namespace zoltea
