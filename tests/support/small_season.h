// A small season laid out by hand for the end-to-end tests of the
// season's figures: races on three days of two years at two racecourses,
// fields of 6 to 16, and results that pay now and then. Undated, the
// headers give no date and the days are the meeting's 1st to 3rd.
#pragma once

#include <string>
#include <vector>

#include "support/report_builder.h"

namespace zoltea::testing {

struct SmallSeason {
  std::vector<ReportSectionSpec> sections;  // day by day, then racecourse
  std::string hr;                           // their HR records, CR LF
};

SmallSeason small_season(bool dated = true);

}  // namespace zoltea::testing
