/*
 * Runs the two programs one after the other, the report of the first being an input of the second,
 * and reads the figures back from the summary CSV as text. Nothing is parsed into numbers, so a
 * caller compares what was written, digit for digit.
 */
#include "support/two_programs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "report/screening_line.h"
#include "support/command_runner.h"
#include "support/season_files.h"

namespace zoltea::testing {

std::map<std::string, std::vector<std::string>> two_programs(
    const ScreeningLines& lines, const std::string& odds,
    const std::vector<std::string>& hr, const std::string& stem) {
  const std::string report = stem + "-report.txt";
  // An earlier call with the same stem may have left files; removed, they cannot be read as this
  // run's.
  for (const char* output : {"-report.txt", "-summary.csv", "-backtest.txt"})
    std::filesystem::remove(utf8_path(stem + output));
  const auto screened = run_program(
      KESTRAMO_BINARY,
      {"--quiet", "--index-line", screening_value_text(lines.index_line),
       "--pair-band",
       screening_value_text(lines.pair_low) + "," +
           screening_value_text(lines.pair_high),
       "--third-above", screening_value_text(lines.third_above), odds, report});
  // A failure is recorded without leaving the function, so the backtest still runs.
  EXPECT_EQ(screened.status, 0) << screened.errors;
  std::vector<std::string> settle = {"--summary-csv", stem + "-summary.csv",
                                     report};
  settle.insert(settle.end(), hr.begin(), hr.end());
  settle.push_back(stem + "-backtest.txt");
  const auto settled = run_program(KESTRAMO_BACKTEST_BINARY, settle);
  std::map<std::string, std::vector<std::string>> totals;
  // A setting that reports nothing the results settle is no backtest.
  if (settled.status != 0) return totals;
  for (const auto& row : csv_rows(read_file(stem + "-summary.csv"))) {
    if (row[0] != "total") continue;
    // Columns 3 to 9, as the end is exclusive, then column 12: eight figures under the key in
    // column 2.
    std::vector<std::string> figures(row.begin() + 3, row.begin() + 10);
    figures.push_back(row[12]);
    totals[row[2]] = figures;
  }
  return totals;
}

}  // namespace zoltea::testing
