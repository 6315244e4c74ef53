// kestramo-backtest --versus: a report against another on the races both
// hold, each rate as the backtest of that report alone gives it, and their
// difference.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/command_runner.h"
#include "support/report_builder.h"
#include "support/report_text.h"
#include "support/sjis.h"
#include "support/small_season.h"

namespace zoltea {
namespace {

using testing::line_starting;
using testing::read_file;
using testing::run_program;
using testing::sjis;
using testing::TemporaryFolder;
using testing::words_of;
using testing::write_file;

// The same races with their picks in another order: ○ first, then ▲, ◎.
std::vector<testing::ReportSectionSpec> picks_in_another_order(
    std::vector<testing::ReportSectionSpec> sections) {
  for (auto& section : sections) {
    const int first = section.picks[0];
    section.picks[0] = section.picks[1];
    section.picks[1] = section.picks[2];
    section.picks[2] = first;
  }
  return sections;
}

TEST(Versus, EachRateIsItsReportsAndTheDifferenceTheirs) {
  TemporaryFolder folder;
  const testing::SmallSeason season = testing::small_season();
  // The other report picks the same horses in another order, and lacks the
  // season's last race.
  std::vector<testing::ReportSectionSpec> other =
      picks_in_another_order(season.sections);
  other.pop_back();
  write_file(folder.file("hr.txt"), season.hr);
  write_file(folder.file("report.txt"), testing::report_of(season.sections));
  write_file(folder.file("other.txt"), testing::report_of(other));
  // The other report alone, on the races both hold.
  const auto alone =
      run_program(KESTRAMO_BACKTEST_BINARY,
                  {folder.file("other.txt"), folder.file("hr.txt"),
                   folder.file("other-backtest.txt")});
  ASSERT_EQ(alone.status, 0) << alone.errors;
  const auto versus = run_program(
      KESTRAMO_BACKTEST_BINARY,
      {"--versus", folder.file("other.txt"), folder.file("report.txt"),
       folder.file("hr.txt"), folder.file("backtest.txt")});
  ASSERT_EQ(versus.status, 0) << versus.errors;
  const std::string output = read_file(folder.file("backtest.txt"));
  EXPECT_NE(output.find(sjis("両方にあるﾚｰｽ: " + std::to_string(other.size()) +
                             "  (このﾚﾎﾟｰﾄだけ 1、対照ﾚﾎﾟｰﾄだけ 0)\r\n")),
            std::string::npos);
  // The report's own rate on the races both hold: its own backtest without
  // the race the other lacks.
  std::vector<testing::ReportSectionSpec> shared = season.sections;
  shared.pop_back();
  write_file(folder.file("shared.txt"), testing::report_of(shared));
  ASSERT_EQ(run_program(KESTRAMO_BACKTEST_BINARY,
                        {folder.file("shared.txt"), folder.file("hr.txt"),
                         folder.file("shared-backtest.txt")})
                .status,
            0);
  for (const char* type : {"単勝", "複勝", "馬連"}) {
    SCOPED_TRACE(type);
    // Their totals.
    const auto own =
        words_of(line_starting(read_file(folder.file("shared-backtest.txt")),
                               sjis(type), sjis("【集計】")));
    const auto theirs =
        words_of(line_starting(read_file(folder.file("other-backtest.txt")),
                               sjis(type), sjis("【集計】")));
    const auto row = words_of(
        line_starting(output, sjis(std::string("全期間      ") + type)));
    // 区分 券種 ﾚｰｽ数 回収率 対照ﾚｰｽ数 対照回収率 差 95%区間 (low ~ high)
    ASSERT_GE(row.size(), 10u);
    ASSERT_GE(own.size(), 7u);
    ASSERT_GE(theirs.size(), 7u);
    EXPECT_EQ(row[2], own[1]);     // races
    EXPECT_EQ(row[3], own[6]);     // 回収率
    EXPECT_EQ(row[4], theirs[1]);  // races
    EXPECT_EQ(row[5], theirs[6]);  // 回収率
    const double difference = std::stod(row[6]);
    EXPECT_NEAR(difference, std::stod(own[6]) - std::stod(theirs[6]), 0.11);
    EXPECT_LE(std::stod(row[7]), difference);
    EXPECT_GE(std::stod(row[9]), difference);
  }
}

TEST(Versus, ThePageShowsTheBacktestsDigits) {
  TemporaryFolder folder;
  const testing::SmallSeason season = testing::small_season();
  std::vector<testing::ReportSectionSpec> other =
      picks_in_another_order(season.sections);
  write_file(folder.file("hr.txt"), season.hr);
  write_file(folder.file("report.txt"), testing::report_of(season.sections));
  write_file(folder.file("other.txt"), testing::report_of(other));
  ASSERT_EQ(run_program(KESTRAMO_BACKTEST_BINARY,
                        {"--versus", folder.file("other.txt"),
                         folder.file("report.txt"), folder.file("hr.txt"),
                         folder.file("backtest.txt")})
                .status,
            0);
  const auto viewed = run_program(
      KESTRAMO_VIEW_BINARY,
      {"--results", folder.file("hr.txt"), "--versus", folder.file("other.txt"),
       folder.file("report.txt"), folder.file("season.html")});
  ASSERT_EQ(viewed.status, 0) << viewed.errors;
  const std::string page = read_file(folder.file("season.html"));
  const std::size_t section = page.find("<section class=\"versus\"");
  ASSERT_NE(section, std::string::npos);
  const std::string output = read_file(folder.file("backtest.txt"));
  for (const char* type : {"単勝", "複勝", "馬連", "合計"}) {
    SCOPED_TRACE(type);
    // 区分 券種 ﾚｰｽ数 回収率 対照ﾚｰｽ数 対照回収率 差 low ~ high
    const auto row = words_of(
        line_starting(output, sjis(std::string("全期間      ") + type)));
    ASSERT_GE(row.size(), 10u);
    const std::size_t cells =
        page.find(std::string("<tr><td>全期間</td><td>") + type, section);
    ASSERT_NE(cells, std::string::npos);
    const std::string shown =
        page.substr(cells, page.find("</tr>", cells) - cells);
    for (const std::string& figure :
         {row[2], row[3] + "%", row[5] + "%", row[6], row[7] + " 〜 " + row[9]})
      EXPECT_NE(shown.find(figure), std::string::npos) << figure << shown;
  }
  // Without results there is nothing to set against.
  EXPECT_EQ(run_program(KESTRAMO_VIEW_BINARY,
                        {"--versus", folder.file("other.txt"),
                         folder.file("report.txt"), folder.file("bare.html")})
                .status,
            1);
  EXPECT_FALSE(std::filesystem::exists(folder.file("bare.html")));
}

TEST(Versus, AMissingOtherReportIsNamedAndLeavesNoOutput) {
  TemporaryFolder folder;
  const testing::SmallSeason season = testing::small_season();
  write_file(folder.file("hr.txt"), season.hr);
  write_file(folder.file("report.txt"), testing::report_of(season.sections));
  const auto result = run_program(
      KESTRAMO_BACKTEST_BINARY,
      {"--versus", folder.file("missing.txt"), folder.file("report.txt"),
       folder.file("hr.txt"), folder.file("backtest.txt")});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.errors.find(folder.file("missing.txt")), std::string::npos)
      << result.errors;
  EXPECT_FALSE(std::filesystem::exists(folder.file("backtest.txt")));
}

}  // namespace
}  // namespace zoltea
