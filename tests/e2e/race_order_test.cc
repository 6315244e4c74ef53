// The races of a report or an odds file in any order, and a race that comes
// twice: a report whose races are not in date order gives the pages and the
// season's figures of its date order; the same race twice is a failure that
// names both places and leaves no output, for the backtest, the view and
// the sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/command_runner.h"
#include "support/nakayama_race.h"
#include "support/odds_builder.h"
#include "support/report_builder.h"
#include "support/sjis.h"
#include "support/small_season.h"

namespace zoltea {
namespace {

using testing::read_file;
using testing::run_program;
using testing::sjis;
using testing::TemporaryFolder;
using testing::write_file;

// Every file under `folder`, by its path below it, with its bytes.
std::vector<std::pair<std::string, std::string>> files_under(
    const std::string& folder) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    files.push_back({std::filesystem::relative(entry.path(), folder).string(),
                     read_file(entry.path().string())});
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(RaceOrder, AReportInAnyOrderGivesThePagesAndFiguresOfItsDateOrder) {
  TemporaryFolder folder;
  const testing::SmallSeason season = testing::small_season();
  // Day by day, as the season comes; racecourse by racecourse, as a table
  // sorted by racecourse gives it; and the days backwards.
  std::vector<testing::ReportSectionSpec> by_course, backwards;
  for (const char* course : {"中山", "京都"}) {
    for (const auto& section : season.sections) {
      if (section.header.find(course) != std::string::npos)
        by_course.push_back(section);
    }
  }
  for (std::size_t day = 3; day-- > 0;) {
    backwards.insert(backwards.end(), season.sections.begin() + day * 8,
                     season.sections.begin() + day * 8 + 8);
  }
  write_file(folder.file("hr.txt"), season.hr);
  // And backwards with a Ctrl-Z in place of the last line's end: the view
  // and the backtest read a day again up to where its last section ended.
  struct Order {
    std::string name;
    std::vector<testing::ReportSectionSpec> sections;
    bool ctrl_z_end = false;
  };
  const Order orders[] = {{"dated", season.sections},
                          {"by-course", by_course},
                          {"backwards", backwards},
                          {"ctrl-z", backwards, true}};
  for (const auto& [name, sections, ctrl_z_end] : orders) {
    std::filesystem::create_directory(folder.file(name));
    std::string report = testing::report_of(sections);
    if (ctrl_z_end) {
      while (report.ends_with('\n') || report.ends_with('\r'))
        report.pop_back();
      report += '\x1A';
    }
    write_file(folder.file(name + "-report.txt"), report);
    const auto settled =
        run_program(KESTRAMO_BACKTEST_BINARY,
                    {"--summary-csv", folder.file(name + "/summary.csv"),
                     folder.file(name + "-report.txt"), folder.file("hr.txt"),
                     folder.file(name + "-backtest.txt")});
    ASSERT_EQ(settled.status, 0) << name << settled.errors;
    const auto viewed =
        run_program(KESTRAMO_VIEW_BINARY, {"--results", folder.file("hr.txt"),
                                           folder.file(name + "-report.txt"),
                                           folder.file(name + "/season.html")});
    ASSERT_EQ(viewed.status, 0) << name << viewed.errors;
  }
  // The days backwards from standard input, which the backtest and the view
  // copy beside their outputs to read again as they read a file (where a
  // child can be given one).
  const bool piping = child_limits_supported();
  if (piping) {
    std::filesystem::create_directory(folder.file("piped"));
    testing::CommandOptions piped;
    piped.input_file = folder.file("backwards-report.txt");
    const auto settled =
        run_program(KESTRAMO_BACKTEST_BINARY,
                    {"--summary-csv", folder.file("piped/summary.csv"), "-",
                     folder.file("hr.txt"), folder.file("piped-backtest.txt")},
                    piped);
    ASSERT_EQ(settled.status, 0) << settled.errors;
    EXPECT_EQ(read_file(folder.file("piped-backtest.txt")),
              read_file(folder.file("backwards-backtest.txt")));
    // The copy is gone with the run.
    EXPECT_FALSE(
        std::filesystem::exists(folder.file("piped-backtest.txt.report-copy")));
    const auto viewed = run_program(KESTRAMO_VIEW_BINARY,
                                    {"--results", folder.file("hr.txt"), "-",
                                     folder.file("piped/season.html")},
                                    piped);
    ASSERT_EQ(viewed.status, 0) << viewed.errors;
  }
  const auto dated = files_under(folder.file("dated"));
  // The index, a page a day and the summary.
  ASSERT_EQ(dated.size(), 5u);
  // The days in date order, each once.
  const std::string& index = dated[0].second;
  const std::size_t first = index.find("20251227.html");
  const std::size_t second = index.find("20260105.html");
  const std::size_t third = index.find("20260106.html");
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  EXPECT_EQ(index.find("20251227.html", first + 1), std::string::npos);
  for (const std::string other :
       {"by-course", "backwards", "ctrl-z", "piped"}) {
    if (other == "piped" && !piping) continue;
    const auto files = files_under(folder.file(other));
    ASSERT_EQ(files.size(), dated.size()) << other;
    for (std::size_t at = 0; at < files.size(); ++at) {
      EXPECT_EQ(files[at].first, dated[at].first) << other;
      // The days' pages hold the day's races in the order the report has
      // them, which is the same here; the index and the tables are the same
      // in any order.
      EXPECT_TRUE(files[at].second == dated[at].second)
          << other << " " << files[at].first;
    }
  }
}

// The error stream's last line.
std::string last_line(const std::string& errors) {
  const std::size_t end = errors.rfind("\r\n");
  const std::size_t start = errors.rfind("\r\n", end - 1);
  return errors.substr(start + 2, end - start - 2);
}

// The lines of `text` that open with `header`, 1-based.
std::vector<long long> lines_opening_with(const std::string& text,
                                          const std::string& header) {
  std::vector<long long> lines;
  long long line = 1;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text.compare(at, header.size(), header) == 0 &&
        (at == 0 || text[at - 1] == '\n')) {
      lines.push_back(line);
    }
    if (text[at] == '\n') ++line;
  }
  return lines;
}

// The one message of a race given twice in `path`, a report or an odds
// file as `file_word` names it.
std::string same_race_twice(const std::string& path,
                            const std::string& file_word,
                            const std::string& header,
                            const std::vector<long long>& lines) {
  return sjis("ゾルテア: " + path + ": " + file_word + "の" +
              std::to_string(lines.at(1)) + "行目のﾚｰｽ(" + header + ")は" +
              std::to_string(lines.at(0)) +
              "行目と同じﾚｰｽです。1ﾚｰｽを1度だけ精算するよう、1ﾚｰｽ1ﾌﾞﾛｯｸの"
              "ｵｯｽﾞﾌｧｲﾙ(kestramo-importの--snapshotにall以外)を使って"
              "ください。");
}

TEST(RaceOrder, TheSameRaceTwiceIsAFailureThatNamesBothPlaces) {
  TemporaryFolder folder;
  testing::SmallSeason season = testing::small_season();
  // The second day's first race again after the third day's first, as a
  // report of an odds file with a block a snapshot has it.
  std::vector<testing::ReportSectionSpec> twice = season.sections;
  twice.insert(twice.begin() + 17, twice[8]);
  write_file(folder.file("report.txt"), testing::report_of(twice));
  write_file(folder.file("hr.txt"), season.hr);
  const std::vector<long long> header_lines = lines_opening_with(
      read_file(folder.file("report.txt")), sjis(twice[8].header));
  ASSERT_EQ(header_lines.size(), 2u);
  const std::string expected = same_race_twice(
      folder.file("report.txt"), "ﾚﾎﾟｰﾄ", twice[8].header, header_lines);
  const auto settled =
      run_program(KESTRAMO_BACKTEST_BINARY,
                  {"--csv", folder.file("bets.csv"), folder.file("report.txt"),
                   folder.file("hr.txt"), folder.file("out.txt")});
  EXPECT_EQ(settled.status, 1);
  EXPECT_EQ(last_line(settled.errors), expected);
  EXPECT_FALSE(std::filesystem::exists(folder.file("out.txt")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("bets.csv")));
  const auto viewed = run_program(
      KESTRAMO_VIEW_BINARY, {"--results", folder.file("hr.txt"),
                             folder.file("report.txt"), folder.file("s.html")});
  EXPECT_EQ(viewed.status, 1);
  EXPECT_EQ(last_line(viewed.errors), expected);
  EXPECT_FALSE(std::filesystem::exists(folder.file("s.html")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("s")));

  // An odds file with the race twice, for the sweep: the same message,
  // naming the odds file's lines.
  const std::string header = "第3回中山8日 11R  2026/12/20";
  const std::string race =
      testing::race_block(header, testing::nakayama_eleventh());
  write_file(folder.file("odds.txt"),
             race +
                 testing::never_reported_race("第3回中山8日 12R  2026/12/20") +
                 race);
  const std::vector<long long> odds_lines =
      lines_opening_with(read_file(folder.file("odds.txt")), sjis(header));
  ASSERT_EQ(odds_lines.size(), 2u);
  EXPECT_GT(odds_lines[1], odds_lines[0] + 1);
  write_file(folder.file("nakayama-hr.txt"), testing::nakayama_hr_line());
  const auto swept =
      run_program(KESTRAMO_SWEEP_BINARY,
                  {"--csv", folder.file("sweep.csv"), folder.file("odds.txt"),
                   folder.file("nakayama-hr.txt"), folder.file("sweep.txt")});
  EXPECT_EQ(swept.status, 1);
  EXPECT_EQ(
      last_line(swept.errors),
      same_race_twice(folder.file("odds.txt"), "ｵｯｽﾞﾌｧｲﾙ", header, odds_lines));
  EXPECT_FALSE(std::filesystem::exists(folder.file("sweep.txt")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("sweep.csv")));
}

}  // namespace
}  // namespace zoltea
