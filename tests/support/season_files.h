// What the end-to-end tests make and read back of a season's runs: a
// generated season ready to settle, the rows of a CSV that the backtest or
// the sweep wrote, and the files of a generated season's folder.
#pragma once

#include <string>
#include <vector>

#include "support/command_runner.h"

namespace zoltea::testing {

// A season of `seasons` years from `first_year`, generated into the folder
// "season" of `folder`, its O1 files imported into "odds.txt" there: the
// season's HR files, day by day. Each step that fails is a test failure.
// The season comes from the generator, bench/make_season.cc (the build gives
// its path as MAKE_SEASON_BINARY): the end-to-end suite depends on it.
std::vector<std::string> generated_season(
    const TemporaryFolder& folder, const std::string& seasons = "1",
    const std::string& first_year = "2015");

// The cells of every row after the header; CRs dropped.
std::vector<std::vector<std::string>> csv_rows(const std::string& csv);

// The files of the folder at `path` (UTF-8), in name order: day by day.
std::vector<std::string> files_in(const std::string& path);

}  // namespace zoltea::testing
