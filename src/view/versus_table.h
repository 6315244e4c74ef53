// The report against another on a page (settlement/report_versus.h), as the
// backtest's 【対照】 has it: per period and over all of them, per bet type
// and every type together, each report's 回収率, the difference and its
// paired 95 % interval, marked where it lies wholly above or below 0.
#pragma once

#include <string>
#include <vector>

#include "settlement/report_versus.h"
#include "view/html_writer.h"

namespace zoltea {

// The report set against another (--versus) on the races both hold.
struct PageVersus {
  std::string other;  // the other report, as the messages name it (UTF-8)
  VersusCounts counts;
  std::vector<VersusRow> rows;
};

// The section, "versus" by id.
void write_versus(HtmlWriter& html, const PageVersus& versus, bool intervals);

}  // namespace zoltea
