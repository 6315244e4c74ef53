// Finding races in the odds file and reading their blocks. A race header line
// starts with 第 and names a racecourse at bytes 5-8; the 14 lines after it are
// its block, whose odds lines give the horse number, win odds and place odds
// of the 18 horse slots.
#pragma once

#include <string_view>

#include "platform/line_reader.h"
#include "platform/text_writer.h"
#include "race/race_table.h"

namespace zoltea {

// True when `line` (as read, with its newline if any) is a race header line.
bool is_race_header(std::string_view line);

// Reads the next line of the odds file into `line`; false at end of file.
// A failed read stops the run with its error number.
bool read_next_line(LineReader& odds, TextWriter& errors, Line& line);

// Reads the 14 lines that follow a race header line and stores number,
// win_odds and place_odds of slots 1..18; no other field is touched. When the
// file ends first, closes the odds file and the report, and stops the run with
// the structure message.
void read_race_block(LineReader& odds, TextWriter& report, TextWriter& errors,
                     RaceTable& table);

// Reads one odds line: its left horse into slot left_slot and its right horse
// into slot left_slot + 9; for odds line 10 (left_slot 0) the line is read
// and its horse columns are not used. Fails as read_race_block does.
void read_odds_line(LineReader& odds, TextWriter& report, TextWriter& errors,
                    RaceTable& table, int left_slot);

}  // namespace zoltea
