// kestramo-sweep on the real binaries and a generated season: every row it
// gives is what kestramo with that setting's lines and then
// kestramo-backtest give on the same files, in sample (random settings of
// a large grid), out of sample (--train-until) and month by month
// (--walk-forward); a grid that names no setting touches no file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "race/screening_lines.h"
#include "report/screening_line.h"
#include "support/command_runner.h"
#include "support/season_files.h"
#include "support/sjis.h"
#include "support/two_programs.h"

namespace zoltea {
namespace {

using testing::read_file;
using testing::run_program;
using testing::sjis;
using testing::TemporaryFolder;

// A generated season, its O1 files imported; the race days' files by date.
class SweepSeason : public ::testing::Test {
 protected:
  // Runs once for the suite, so its tests share one season and one folder. A new test therefore
  // needs file names of its own there, or it would work on another test's files. odds.txt must be
  // in place when this returns, since the tests pass it on without importing it.
  static void SetUpTestSuite() {
    folder_ = new TemporaryFolder;
    hr_ = testing::generated_season(*folder_);
    o1_ = testing::files_in(folder_->file("season/o1"));
  }
  static void TearDownTestSuite() { delete folder_; }

  // Writes an odds file from the O1 files given, in the order given; the tests use it for a
  // reversed or a shortened season. ASSERT_EQ needs a function that returns void, and a failure
  // ends this function, not the test that called it.
  static void import(const std::vector<std::string>& o1,
                     const std::string& odds) {
    std::vector<std::string> arguments = o1;
    arguments.push_back(odds);
    ASSERT_EQ(run_program(KESTRAMO_IMPORT_BINARY, arguments).status, 0);
  }

  // The expected side of the comparisons: totals by bet type for one setting, settled against the
  // whole season's HR files even where the odds file holds fewer races. A bet type can be absent
  // from the map, which the callers handle apart.
  static std::map<std::string, std::vector<std::string>> two_programs(
      const ScreeningLines& lines, const std::string& odds,
      const std::string& name) {
    return testing::two_programs(lines, odds, hr_, folder_->file(name));
  }

  // A pointer, so that the folder is made in SetUpTestSuite and not during static initialisation,
  // and goes in TearDownTestSuite.
  static TemporaryFolder* folder_;
  static std::vector<std::string> o1_, hr_;
};

TemporaryFolder* SweepSeason::folder_ = nullptr;
std::vector<std::string> SweepSeason::o1_, SweepSeason::hr_;

// The sweep's run; its output and CSV in `name`-out.txt, `name`.csv.
testing::CommandResult sweep(TemporaryFolder& folder,
                             std::vector<std::string> options,
                             const std::vector<std::string>& hr,
                             const std::string& name) {
  // The order of the arguments matters: options first, then the odds file, the HR files, and the
  // output last. The odds file is fixed as odds.txt, so a test on another one builds its own
  // arguments.
  options.insert(options.end(), {"--csv", folder.file(name + ".csv"),
                                 folder.file("odds.txt")});
  options.insert(options.end(), hr.begin(), hr.end());
  options.push_back(folder.file(name + "-out.txt"));
  return run_program(KESTRAMO_SWEEP_BINARY, options);
}

TEST_F(SweepSeason, ARandomHundredSettingsEqualTheTwoPrograms) {
  // The grid has 13 index lines (30 to 90 by 5), 9 low pair lines, 6 high ones and 11 third lines:
  // 13 * 9 * 6 * 11 = 7722 settings, the number expected below. Both ends of a range count.
  const auto run = sweep(*folder_,
                         {"--index-line", "30:90:5", "--pair-low", "1:5:0.5",
                          "--pair-high", "8:18:2", "--third-above", "2:12:1"},
                         hr_, "grid");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.errors.find(sjis("  7722通りの基準を試します。")),
            std::string::npos)
      << run.errors;
  // Settings as the CSV gives them, each with its rows by bet type.
  std::map<std::vector<std::string>,
           std::map<std::string, std::vector<std::string>>>
      settings;
  for (const auto& row :
       testing::csv_rows(read_file(folder_->file("grid.csv")))) {
    // The first cell tells the kind of row. In a setting's row, cells 3 to 6 are its four lines,
    // cell 7 the bet type or "chosen", and cells 8 to 15 the eight figures that are compared.
    if (row[0] != "setting") continue;
    const std::vector<std::string> lines(row.begin() + 3, row.begin() + 7);
    settings[lines][row[7]] =
        std::vector<std::string>(row.begin() + 8, row.begin() + 16);
  }
  // The map merges rows with equal lines, so this count also shows that no setting is missing or
  // given twice under the same text. It must hold before the resize to 100 below, which would
  // otherwise add empty settings.
  ASSERT_EQ(settings.size(), 7722u);
  std::vector<std::vector<std::string>> all;
  for (const auto& [lines, rows] : settings) all.push_back(lines);
  // A fixed seed on a list in the map's sorted order: the same library picks the same hundred
  // settings in each run, so a failure can be repeated.
  std::mt19937 random(20261220);
  std::shuffle(all.begin(), all.end(), random);
  all.resize(100);
  // The text must be spelt as in the CSV, with one decimal, because it is the key for the lookup
  // in the map. All four values lie on the grid, for instance 14.0 = 8 + 3 * 2.
  all.push_back({"50.0", "3.0", "14.0", "8.0"});  // the method's own, too
  int settled = 0;
  for (const auto& lines : all) {
    ScreeningLines given;
    // The CSV's own text is read back into numbers, in the column order index line, low pair, high
    // pair, third line. Swapping two of them would compare a setting with another one's figures.
    ASSERT_TRUE(read_screening_value(lines[0], given.index_line));
    ASSERT_TRUE(read_screening_value(lines[1], given.pair_low));
    ASSERT_TRUE(read_screening_value(lines[2], given.pair_high));
    ASSERT_TRUE(read_screening_value(lines[3], given.third_above));
    const auto totals = two_programs(given, folder_->file("odds.txt"), "one");
    const std::string name =
        lines[0] + " " + lines[1] + " " + lines[2] + " " + lines[3];
    const auto& rows = settings[lines];
    // No totals at all means there was nothing to settle for this setting. The sweep still has
    // rows for it, and its "chosen" row must then begin with 0.
    if (totals.empty()) {
      EXPECT_EQ(rows.at("chosen")[0], "0") << name;
      continue;
    }
    ++settled;
    for (const char* type : {"win", "place", "quinella", "bracket_quinella"}) {
      const auto found = totals.find(type);
      // A bet type without a total has no figures to compare, but the sweep still gives it a row,
      // whose second figure must be 0.
      if (found == totals.end()) {
        EXPECT_EQ(rows.at(type)[1], "0") << name << " " << type;
        continue;
      }
      EXPECT_EQ(rows.at(type), found->second) << name << " " << type;
    }
  }
  // Guards against a test that passes on empty settings: of the 101 compared, at least 81 must
  // have had totals.
  EXPECT_GT(settled, 80);
}

// An odds file of the season's days backwards: the sweep takes its races in
// date order, so its CSV, runs and drawdowns included, is the same.
TEST_F(SweepSeason, RacesInAnotherOrderThanTheDatesGiveTheSameFigures) {
  std::vector<std::string> backwards(o1_.rbegin(), o1_.rend());
  import(backwards, folder_->file("backwards.txt"));
  std::string csv[2];
  int at = 0;
  for (const char* odds : {"odds.txt", "backwards.txt"}) {
    const std::string name = std::string("order-") + odds;
    // Three settings walked month by month. The two runs differ in the odds file and in the names
    // of their outputs, such as order-odds.txt.csv, so a difference in the CSV comes from the
    // order of the races.
    std::vector<std::string> arguments = {"--index-line",
                                          "40:60:10",
                                          "--walk-forward",
                                          "month",
                                          "--csv",
                                          folder_->file(name + ".csv"),
                                          folder_->file(odds)};
    arguments.insert(arguments.end(), hr_.begin(), hr_.end());
    arguments.push_back(folder_->file(name + ".txt"));
    const auto run = run_program(KESTRAMO_SWEEP_BINARY, arguments);
    ASSERT_EQ(run.status, 0) << run.errors;
    csv[at++] = read_file(folder_->file(name + ".csv"));
  }
  // Two empty or nearly empty files would be equal as well, so the size is checked first.
  EXPECT_GT(csv[0].size(), 1000u);
  // Compared as a bool, so that a failure does not print both files in full.
  EXPECT_TRUE(csv[0] == csv[1]);
}

TEST_F(SweepSeason, OutOfSampleFiguresAreTheTwoProgramsOnTheLaterRaces) {
  const auto run = sweep(*folder_,
                         {"--index-line", "40:70:10", "--pair-low", "2:4:1",
                          "--train-until", "2015-06-30", "--min-bets", "50"},
                         hr_, "train");
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string out = read_file(folder_->file("train-out.txt"));
  std::vector<std::string> later;
  for (const std::string& file : o1_) {
    // The last 12 characters of a path are taken as an eight-digit date and a four-character
    // extension. Dates in this form sort as text in date order. The comparison is strict because
    // 30 June still belongs to the training part: 20150701 is the first date that passes.
    if (file.substr(file.size() - 12, 8) > "20150630") later.push_back(file);
  }
  ASSERT_FALSE(later.empty());
  import(later, folder_->file("later.txt"));
  // Each of the two settings after the out-of-sample head: its lines, then
  // its rows, which are the two programs' totals on the later races.
  const std::size_t head = out.find(sjis("【標本外】"));
  ASSERT_NE(head, std::string::npos);
  std::istringstream section(out.substr(head));
  std::string line;
  int settings = 0;
  // Kept outside the loop, since a label line sets the totals and the bet type rows after it are
  // compared with them until the next label replaces them.
  std::map<std::string, std::vector<std::string>> totals;
  const std::map<std::string, std::string> types = {
      {sjis("単勝"), "win"},
      {sjis("複勝"), "place"},
      {sjis("馬連"), "quinella"},
      {sjis("枠連"), "bracket_quinella"}};
  while (std::getline(section, line)) {
    // The report's lines end in CR LF and getline leaves the CR, which would otherwise go into the
    // text handed to read_screening_line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (const std::string& label :
         {sjis("選んだ基準  "), sjis("既定の基準  ")}) {
      if (!line.starts_with(label)) continue;
      ScreeningLines lines;
      // What follows the label is put behind the heading that read_screening_line expects, so the
      // setting is read from the report itself and the test need not know which one the sweep
      // chose.
      ASSERT_TRUE(read_screening_line(
          sjis("【選別基準】 ") + line.substr(label.size()), lines))
          << line;
      totals = two_programs(lines, folder_->file("later.txt"), "later");
      ++settings;
    }
    std::istringstream words(line);
    std::string type;
    words >> type;
    const auto found = types.find(type);
    // Skips headings and other text, whose first word is no bet type, and rows that come before
    // the first label.
    if (found == types.end() || totals.empty()) continue;
    std::vector<std::string> figures;
    for (std::string word; words >> word;) figures.push_back(word);
    const auto expected = totals.find(found->second);
    if (expected == totals.end()) {
      EXPECT_EQ(figures[1], "0") << line;
      continue;
    }
    std::vector<std::string> shown = expected->second;
    // The report shows an empty figure as "-". Splitting at blanks could not see an empty column,
    // so the expected figures are changed to match before the two lists are compared.
    for (std::string& figure : shown) {
      if (figure.empty()) figure = "-";
    }
    EXPECT_EQ(figures, shown) << line;
  }
  EXPECT_EQ(settings, 2);
}

TEST_F(SweepSeason, AWalkForwardSumsEveryMonthAfterTheFirst) {
  const auto run = sweep(*folder_,
                         {"--index-line", "40:60:20", "--third-above", "6:10:2",
                          "--walk-forward", "month", "--min-bets", "20"},
                         hr_, "walk");
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string out = read_file(folder_->file("walk-out.txt"));
  // The method's own lines over every month but the first: the two
  // programs on the races from February on.
  std::vector<std::string> later;
  for (const std::string& file : o1_) {
    // Here the comparison includes its bound: 1 February belongs to the first month that is
    // summed.
    if (file.substr(file.size() - 12, 8) >= "20150201") later.push_back(file);
  }
  import(later, folder_->file("from-february.txt"));
  const auto totals =
      two_programs(ScreeningLines{}, folder_->file("from-february.txt"), "feb");
  const std::size_t sum = out.find(sjis("計 既定の基準"));
  ASSERT_NE(sum, std::string::npos);
  std::istringstream section(out.substr(sum));
  std::string line;
  // The win row is reached by position, the third line from the label; the ASSERT on its type
  // below stops the test if the layout changes. The CR needs no removal here, as >> takes it for a
  // blank.
  std::getline(section, line);  // the label
  std::getline(section, line);  // the headings
  std::getline(section, line);
  std::istringstream words(line);
  std::string type;
  words >> type;
  ASSERT_EQ(type, sjis("単勝"));
  std::vector<std::string> figures;
  for (std::string word; words >> word;) figures.push_back(word);
  EXPECT_EQ(figures, totals.at("win"));
  // Every month from February has its chosen setting and the method's own.
  for (int month = 2; month <= 12; ++month) {
    const std::string label =
        "2015-" + std::string(month < 10 ? "0" : "") + std::to_string(month);
    // With the line end included, the month must close a line, so one that merely appears inside a
    // longer date or range does not count.
    EXPECT_NE(out.find(label + "\r\n"), std::string::npos) << label;
  }
}

TEST(SweepCommand, AGridThatNamesNoSettingTouchesNoFile) {
  TemporaryFolder folder;
  // The inputs exist, though empty, so a refusal cannot come from a missing file.
  testing::write_file(folder.file("odds.txt"), "");
  testing::write_file(folder.file("hr.txt"), "");
  const std::string grid =
      "FROM:TO:"
      "STEPで、どれも0以上の数、FROMはTO以下、STEPは0より大きい数です。";
  const std::string date = "YYYY-MM-DDかYYYYMMDDの日付です。";
  const struct {
    std::vector<std::string> arguments;
    std::string allowed;
  } wrong[] = {
      {{"--index-line", "30:70:0"}, grid},
      {{"--index-line", "30:70:-5"}, grid},
      {{"--pair-low", "5:2:1"}, grid},
      {{"--pair-high", "ten:20:1"}, grid},
      {{"--third-above", "nan:10:1"}, grid},
      {{"--index-line", "30:70"}, grid},
      {{"--walk-forward", "week"}, "yearかmonthです。"},
      {{"--train-until", "2015-13-01"}, date},
      {{"--train-until", "2015/06/30"}, date},
      {{"--bet-types", "win,exacta"},
       "win、place、quinella、bracket_quinella、wideをコンマで区切ります。"},
      {{"--min-bets", "-1"}, "0から999999999までの整数です。"},
  };
  for (const auto& row : wrong) {
    std::vector<std::string> arguments = row.arguments;
    // The message repeats the option and its value as given, so this text is both part of the
    // expected error and the label of a failing row.
    const std::string shown = arguments[0] + " " + arguments[1];
    arguments.insert(arguments.end(),
                     {folder.file("odds.txt"), folder.file("hr.txt"),
                      folder.file("out.txt")});
    const auto result = run_program(KESTRAMO_SWEEP_BINARY, arguments);
    EXPECT_EQ(result.status, 1) << shown;
    // Just the end is compared, because other text may come before the message on the error
    // stream.
    EXPECT_TRUE(result.errors.ends_with(
        sjis("ゾルテア: " + shown + ": 指定された値が正しくありません。" +
             row.allowed + "\r\n")))
        << shown << result.errors;
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.txt"))) << shown;
  }
  // Each range is valid by itself, but together they give 1001 * 51 * 21 = 1,072,071 settings,
  // just over the limit. Dropping the last range would leave 51,051 and no error of this kind.
  const auto too_many =
      run_program(KESTRAMO_SWEEP_BINARY,
                  {"--index-line", "0:100:0.1", "--pair-low", "0:5:0.1",
                   "--pair-high", "10:20:0.5", folder.file("odds.txt"),
                   folder.file("hr.txt"), folder.file("out.txt")});
  EXPECT_EQ(too_many.status, 1);
  EXPECT_TRUE(too_many.errors.ends_with(
      sjis("ゾルテア: 基準の組み合わせが1,000,000通りを超えます。\r\n")))
      << too_many.errors;
  EXPECT_FALSE(std::filesystem::exists(folder.file("out.txt")));
}

}  // namespace
}  // namespace zoltea
