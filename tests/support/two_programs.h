// What a sweep's figures must equal: kestramo with a setting's lines on an
// odds file, then the backtest on every HR file, read back from its summary
// CSV's total rows, for the end-to-end tests of the sweep.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "race/screening_lines.h"

namespace zoltea::testing {

// Per bet type, the totals as the sweep's CSV gives them: races .. hit_rate,
// then max_drawdown. Empty when the setting reports no race the results
// settle. The two programs' files are `stem`-report.txt, -summary.csv and
// -backtest.txt, made anew.
std::map<std::string, std::vector<std::string>> two_programs(
    const ScreeningLines& lines, const std::string& odds,
    const std::vector<std::string>& hr, const std::string& stem);

}  // namespace zoltea::testing
