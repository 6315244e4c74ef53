/*
 * Runs the generator and then the importer as separate programs, and reads their folders and CSV
 * outputs back. The order matters: the importer's arguments are the O1 files that the generator
 * has just written, with the odds file last.
 */
#include "support/season_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "support/command_runner.h"

namespace zoltea::testing {

namespace {

// Starts with one empty cell, so an empty line gives one cell and "a,," gives three. Quotes have
// no special meaning: every comma splits.
std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out(1);
  for (char byte : line) {
    if (byte == ',') {
      out.emplace_back();
    } else if (byte != '\r') {
      out.back() += byte;
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> generated_season(const TemporaryFolder& folder,
                                          const std::string& seasons,
                                          const std::string& first_year) {
  // EXPECT lets the function go on after a failure, as it must still return a list.
  EXPECT_EQ(run_program(MAKE_SEASON_BINARY,
                        {folder.file("season"), seasons, first_year})
                .status,
            0);
  std::vector<std::string> import = files_in(folder.file("season/o1"));
  import.push_back(folder.file("odds.txt"));
  const auto imported = run_program(KESTRAMO_IMPORT_BINARY, import);
  EXPECT_EQ(imported.status, 0) << imported.errors;
  return files_in(folder.file("season/hr"));
}

std::vector<std::vector<std::string>> csv_rows(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) rows.push_back(cells(line));
  return rows;
}

std::vector<std::string> files_in(const std::string& path) {
  std::vector<std::string> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(utf8_path(path))) {
    const std::u8string name = entry.path().u8string();
    // u8string holds char8_t, so its bytes are copied over into a plain string.
    files.emplace_back(name.begin(), name.end());
  }
  // Directory iteration has no specified order; sorting makes it repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace zoltea::testing
