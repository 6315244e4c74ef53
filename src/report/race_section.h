// The race section: what the report holds for one race that passed screening.
// An empty line and the race header line as read, the horse table between rule
// lines, the index line, the pick lines, and a closing rule line; then the
// report is flushed, so a run that stops later keeps every complete section.
#pragma once

#include "platform/text_writer.h"
#include "race/race_table.h"

namespace zoltea {

// REQUIRES: screen_race passed the race (marks and picks set, runners in
// ascending horse-number order).
void write_race_section(TextWriter& report, const RaceTable& table);

}  // namespace zoltea
