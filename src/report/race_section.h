// The race section: what the report holds for one race that passed screening.
// An empty line and the race header line as read, the horse table between rule
// lines, the index line, the pick lines, and a closing rule line; then the
// report is flushed, so a run that stops later keeps every complete section.
#pragma once

#include <string_view>

#include "platform/text_writer.h"
#include "race/race_table.h"
#include "race/screening_lines.h"
#include "text/output_kinds.h"

namespace zoltea {

// The section's fixed texts, which a reader of the report matches too (its
// column headings are with the other outputs' heads, COLUMN_HEADINGS_1 and
// _2).
// "【単勝指数】 " and " 【複勝指数】 "
inline constexpr std::string_view WIN_INDEX_LABEL =
    "\x81\x79\x92\x50\x8F\x9F\x8E\x77\x90\x94\x81\x7A ";
inline constexpr std::string_view PLACE_INDEX_LABEL =
    " \x81\x79\x95\xA1\x8F\x9F\x8E\x77\x90\x94\x81\x7A ";

// REQUIRES: screen_race passed the race (marks and picks set, runners in
// ascending horse-number order).
void write_race_section(TextWriter& report, const RaceTable& table,
                        const ScreeningLines& lines = {});

}  // namespace zoltea
