// A report of more than one race day as pages that a browser can hold: an
// index at the page's path (the totals, the season's tables, 回収率 by month
// and bet type against the 100 % line, the running balance over the days on
// labelled axes, and a link to every day) and one page a race day in a
// folder beside it (its list of races, then the races), each linking back.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/status.h"
#include "platform/text_writer.h"
#include "settlement/figures.h"
#include "settlement/season_tables.h"
#include "view/page_writer.h"

namespace zoltea {

// One race day of the index.
struct DayLink {
  std::string file;   // its page in the folder: ASCII, e.g. 20260105.html
  std::string label;  // UTF-8: 2026-01-05, or the meeting's name
  long long races = 0;
  long long balance = 0;  // the running balance at the day's end, in yen
};

// The page of one race day; `index` is the index's file name (UTF-8).
// Stops at an interrupt, between races.
Status write_day_page(TextWriter& out, const std::string& index,
                      const std::string& label, std::span<const PageRace> races,
                      const PageResults& results);

// The index; `folder` is the folder's name (UTF-8) beside the index.
void write_index_page(TextWriter& out, const std::string& folder,
                      const std::vector<DayLink>& days,
                      const PageResults& results, const TypeFigures& totals,
                      const SeasonTables& tables, const ScreeningLines& lines);

}  // namespace zoltea
