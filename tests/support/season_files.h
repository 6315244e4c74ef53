// What the end-to-end tests read back of a season's runs: the rows of a CSV
// that the backtest or the sweep wrote, and the files of a generated
// season's folder.
#pragma once

#include <string>
#include <vector>

namespace zoltea::testing {

// The cells of every row after the header; CRs dropped.
std::vector<std::vector<std::string>> csv_rows(const std::string& csv);

// The files of the folder at `path` (UTF-8), in name order: day by day.
std::vector<std::string> files_in(const std::string& path);

}  // namespace zoltea::testing
