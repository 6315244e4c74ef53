// The report against another on a page (settlement/report_versus.h), as the
// backtest's two tables of 【対照】 have it, on the races both hold and on
// the race days both cover: per period and over all of them, per bet type
// and every type together, each report's 回収率, the difference and its
// paired 95 % interval, marked where it lies wholly above or below 0.
#pragma once

#include <string>
#include <vector>

#include "settlement/report_versus.h"
#include "view/html_writer.h"

namespace zoltea {

// The report set against another (--versus).
struct PageVersus {
  std::string other;  // the other report, as the messages name it (UTF-8)
  VersusCounts counts;
  std::vector<VersusRow> rows;      // on the races both hold
  std::vector<VersusRow> day_rows;  // on the race days both cover
};

// The two sections, "versus" and "versus-days" by id.
void write_versus(HtmlWriter& html, const PageVersus& versus, bool intervals);

}  // namespace zoltea
