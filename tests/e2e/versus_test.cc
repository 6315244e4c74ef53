// kestramo-backtest --versus: a report against another on the races both
// hold and, as whole strategies, on the race days both cover; each rate as
// the backtest of that report alone gives it, and their difference, in the
// text, the summary CSV and the page.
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
  // Moves the first three picks round by one: 5, 3, 7 becomes 3, 7, 5. Each section needs at least
  // three picks, and later ones keep their places. The sections came in by value, so the caller's
  // season is unchanged.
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
  // Makes the two reports cover different races, so the run has to leave the season's last race
  // out of the comparison and count it as held by one report only.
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
  // The report after --versus is the one compared against; the first path without an option is the
  // report being judged.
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
  // The HR file still holds the last race's result, so only the report decides which races this
  // backtest counts.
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
    // The prefix includes the padding between the period and the bet type, so it picks the
    // whole-period row and no row of a shorter period.
    const auto row = words_of(
        line_starting(output, sjis(std::string("全期間      ") + type)));
    // 区分 券種 ﾚｰｽ数 回収率 対照ﾚｰｽ数 対照回収率 差 95%区間 (low ~ high)
    ASSERT_GE(row.size(), 10u);
    // Indexing a vector is unchecked, so the lengths come first: the highest index used is 9 in
    // the comparison row and 6 in each total.
    ASSERT_GE(own.size(), 7u);
    ASSERT_GE(theirs.size(), 7u);
    EXPECT_EQ(row[2], own[1]);     // races
    EXPECT_EQ(row[3], own[6]);     // 回収率
    EXPECT_EQ(row[4], theirs[1]);  // races
    EXPECT_EQ(row[5], theirs[6]);  // 回収率
    const double difference = std::stod(row[6]);
    // The difference is worked out before rounding. At one decimal, 80.04 and 70.06 show as 80.0
    // and 70.1, which are 9.9 apart, while their difference of 9.98 shows as 10.0. The bound
    // allows that 0.1 and a little for floating point.
    EXPECT_NEAR(difference, std::stod(own[6]) - std::stod(theirs[6]), 0.11);
    // The interval has to contain the difference. Word 8 is the sign between its ends, which is
    // why the upper end is word 9.
    EXPECT_LE(std::stod(row[7]), difference);
    EXPECT_GE(std::stod(row[9]), difference);
  }
}

// The backtest of `sections` alone, settled by the folder's hr.txt.
std::string backtest_alone(
    const TemporaryFolder& folder, const std::string& name,
    const std::vector<testing::ReportSectionSpec>& sections) {
  write_file(folder.file(name + ".txt"), testing::report_of(sections));
  const auto alone =
      run_program(KESTRAMO_BACKTEST_BINARY,
                  {folder.file(name + ".txt"), folder.file("hr.txt"),
                   folder.file(name + "-backtest.txt")});
  EXPECT_EQ(alone.status, 0) << alone.errors;
  return read_file(folder.file(name + "-backtest.txt"));
}

TEST(Versus, TheWholeStrategiesAreComparedOnTheDaysBothCover) {
  TemporaryFolder folder;
  const testing::SmallSeason season = testing::small_season();
  // Three days of eight races, 中山's four then 京都's. The report lacks
  // the second day's 京都 races and the whole third day; the other report,
  // its picks in another order, lacks the first day's 京都 races. Both
  // cover the first two days; the other alone the third.
  const std::vector<testing::ReportSectionSpec>& all = season.sections;
  std::vector<testing::ReportSectionSpec> report(all.begin(), all.begin() + 12);
  std::vector<testing::ReportSectionSpec> other = picks_in_another_order(all);
  other.erase(other.begin() + 4, other.begin() + 8);
  std::vector<testing::ReportSectionSpec> other_on_both_days(
      other.begin(), other.begin() + 12);
  write_file(folder.file("hr.txt"), season.hr);
  write_file(folder.file("report.txt"), testing::report_of(report));
  write_file(folder.file("other.txt"), testing::report_of(other));
  const auto versus =
      run_program(KESTRAMO_BACKTEST_BINARY,
                  {"--versus", folder.file("other.txt"), "--summary-csv",
                   folder.file("summary.csv"), folder.file("report.txt"),
                   folder.file("hr.txt"), folder.file("backtest.txt")});
  ASSERT_EQ(versus.status, 0) << versus.errors;
  const std::string output = read_file(folder.file("backtest.txt"));
  EXPECT_NE(output.find(sjis("両方にあるﾚｰｽ: 8  (このﾚﾎﾟｰﾄだけ 4、"
                             "対照ﾚﾎﾟｰﾄだけ 12)\r\n")),
            std::string::npos);
  EXPECT_NE(output.find(sjis("【対照: 両方の期間の全ﾚｰｽ】  対照ﾚﾎﾟｰﾄ: ")),
            std::string::npos);
  EXPECT_NE(output.find(sjis("両方の期間の開催日: 2  (その外: このﾚﾎﾟｰﾄ 0日、"
                             "対照ﾚﾎﾟｰﾄ 1日)  その日のﾚｰｽ: このﾚﾎﾟｰﾄ 12、"
                             "対照ﾚﾎﾟｰﾄ 12\r\n")),
            std::string::npos);
  const std::string csv = read_file(folder.file("summary.csv"));
  const std::string own_backtest = backtest_alone(folder, "own", report);
  const std::string their_backtest =
      backtest_alone(folder, "theirs", other_on_both_days);
  for (const char* type : {"単勝", "複勝", "馬連", "合計"}) {
    SCOPED_TRACE(type);
    // 券種 ﾚｰｽ数 点数 的中 購入額 払戻額 回収率 95%区間 的中率 黒字日率 ...
    const auto own =
        words_of(line_starting(own_backtest, sjis(type), sjis("【集計】")));
    const auto theirs =
        words_of(line_starting(their_backtest, sjis(type), sjis("【集計】")));
    // 区分 券種 ﾚｰｽ数 回収率 黒字日率 対照ﾚｰｽ数 対照回収率 対照黒字日率 差
    // low ~ high
    const auto row =
        words_of(line_starting(output, sjis(std::string("全期間      ") + type),
                               sjis("【対照: 両方の期間の全ﾚｰｽ】")));
    ASSERT_EQ(row.size(), 12u);
    ASSERT_GE(own.size(), 10u);
    ASSERT_GE(theirs.size(), 10u);
    EXPECT_EQ(row[2], own[1]);     // races
    EXPECT_EQ(row[3], own[6]);     // 回収率
    EXPECT_EQ(row[4], own[9]);     // 黒字日率
    EXPECT_EQ(row[5], theirs[1]);  // races
    EXPECT_EQ(row[6], theirs[6]);  // 回収率
    EXPECT_EQ(row[7], theirs[9]);  // 黒字日率
    const double difference = std::stod(row[8]);
    EXPECT_NEAR(difference, std::stod(own[6]) - std::stod(theirs[6]), 0.11);
    EXPECT_LE(std::stod(row[9]), difference);
    EXPECT_GE(std::stod(row[11]), difference);
    // The summary CSV's rows of the same: each report's races, 回収率 and
    // 黒字日率, and the difference with its interval.
    const std::string csv_type = std::string(type) == "単勝"   ? "win"
                                 : std::string(type) == "複勝" ? "place"
                                 : std::string(type) == "馬連" ? "quinella"
                                                               : "all";
    for (const auto& [table, figures] :
         {std::pair{"versus_same_days", &own},
          std::pair{"versus_same_days_other", &theirs}}) {
      const std::string head = std::string("\n") + table + ",," + csv_type +
                               "," + (*figures)[1] + ",";
      const std::size_t at = csv.find(head);
      ASSERT_NE(at, std::string::npos) << head << csv;
      const std::string line =
          csv.substr(at + 1, csv.find("\r\n", at + 1) - at - 1);
      EXPECT_NE(line.find("," + (*figures)[6] + ","), std::string::npos)
          << line;
      EXPECT_TRUE(line.ends_with("," + (*figures)[9])) << line;
    }
    const std::string difference_head =
        "\nversus_same_days_difference,," + csv_type + ",,,,,," +
        row[8].substr(row[8][0] == '+' ? 1 : 0) + ",";
    EXPECT_NE(csv.find(difference_head), std::string::npos)
        << difference_head << csv;
  }
}

TEST(Versus, ThePageShowsTheBacktestsDigits) {
  TemporaryFolder folder;
  const testing::SmallSeason season = testing::small_season();
  // Without the second day's 中山 races, so that the two tables differ.
  std::vector<testing::ReportSectionSpec> other =
      picks_in_another_order(season.sections);
  other.erase(other.begin() + 8, other.begin() + 12);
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
  const std::string output = read_file(folder.file("backtest.txt"));
  // Each table of the text beside its section of the page, the one of the
  // days with each report's 黒字日率.
  for (const auto& [title, id] :
       {std::pair{"【対照: 両方にあるﾚｰｽ】", "versus"},
        std::pair{"【対照: 両方の期間の全ﾚｰｽ】", "versus-days"}}) {
    SCOPED_TRACE(id);
    const bool days = std::string(id) == "versus-days";
    const std::size_t section =
        page.find(std::string("<section class=\"versus\" id=\"") + id + "\"");
    ASSERT_NE(section, std::string::npos);
    for (const char* type : {"単勝", "複勝", "馬連", "合計"}) {
      SCOPED_TRACE(type);
      // 区分 券種 ﾚｰｽ数 回収率 [黒字日率] 対照ﾚｰｽ数 対照回収率 [対照黒字日率]
      // 差 low ~ high
      auto row = words_of(line_starting(
          output, sjis(std::string("全期間      ") + type), sjis(title)));
      ASSERT_EQ(row.size(), days ? 12u : 10u);
      std::vector<std::string> figures = {row[2], row[3] + "%"};
      if (days) {
        figures.push_back(row[4] + "%");
        row.erase(row.begin() + 4);
        figures.push_back(row[6] + "%");
        row.erase(row.begin() + 6);
      }
      for (const std::string& figure :
           {row[4], row[5] + "%", row[6], row[7] + " 〜 " + row[9]})
        figures.push_back(figure);
      const std::size_t cells =
          page.find(std::string("<tr><td>全期間</td><td>") + type, section);
      ASSERT_NE(cells, std::string::npos);
      const std::string shown =
          page.substr(cells, page.find("</tr>", cells) - cells);
      for (const std::string& figure : figures)
        EXPECT_NE(shown.find(figure), std::string::npos) << figure << shown;
    }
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
  // The results and the main report are in place, so the report named by --versus is the only
  // input that is missing.
  write_file(folder.file("hr.txt"), season.hr);
  write_file(folder.file("report.txt"), testing::report_of(season.sections));
  const auto result = run_program(
      KESTRAMO_BACKTEST_BINARY,
      {"--versus", folder.file("missing.txt"), folder.file("report.txt"),
       folder.file("hr.txt"), folder.file("backtest.txt")});
  EXPECT_EQ(result.status, 1);
  // The full path is looked for, which tells the user which of the several inputs could not be
  // found.
  EXPECT_NE(result.errors.find(folder.file("missing.txt")), std::string::npos)
      << result.errors;
  EXPECT_FALSE(std::filesystem::exists(folder.file("backtest.txt")));
}

}  // namespace
}  // namespace zoltea
