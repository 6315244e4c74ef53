// A report of more than one race day as pages that a browser can hold: an
// index at the page's path and one page a race day in a folder beside it.
// The index opens with its contents: the totals; the charts, at scales that
// can be read (回収率 by year where the season spans years, by month at a
// width a month for a season of two years or less, scrolling inside its box
// where the months need more room than the page has, and for a longer one
// over every twelve months running with its interval's band, a panel a bet
// type; the running balance per bet type over the days per 100 yen of its
// stake, the years marked); the season's tables; and the days by year and
// month, folded where there are many, each with its races, stake, return and
// balance beside its link. A day page holds the day's totals and its races,
// and links to the index and to the days before and after it.
#pragma once

#include <cstddef>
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
  std::string label;  // UTF-8: 2026-01-05, or the meeting day's name
  // Its year and month as the season's tables group them (UTF-8): 2026 and
  // 2026-01, or the meeting's name for both.
  std::string year, month;
  long long races = 0;
  TypeFigures figures;  // of its settled races, in order
};

// The page of days[at], in date order; `index` is the index's file name
// (UTF-8). Stops at an interrupt, between races.
Status write_day_page(TextWriter& out, const std::string& index,
                      const std::vector<DayLink>& days, std::size_t at,
                      std::span<const PageRace> races,
                      const PageResults& results);

// The index; `folder` is the folder's name (UTF-8) beside the index.
void write_index_page(TextWriter& out, const std::string& folder,
                      const std::vector<DayLink>& days,
                      const PageResults& results, const TypeFigures& totals,
                      const SeasonTables& tables, const ScreeningLines& lines);

}  // namespace zoltea
