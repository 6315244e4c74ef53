// kestramo's screening lines as options, on the real binaries: at the
// method's own values nothing changes; other values are named after the
// report's banner, and the backtest and the page show them; a value that
// names no line stops the run before any file is touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/command_runner.h"
#include "support/hr_builder.h"
#include "support/nakayama_race.h"
#include "support/o1_builder.h"
#include "support/odds_builder.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::read_file;
using testing::run_program;
using testing::sjis;
using testing::TemporaryFolder;
using testing::write_file;

// The Nakayama race, imported, and its result.
void write_race(TemporaryFolder& folder) {
  write_file(folder.file("o1.txt"), testing::nakayama_o1_line());
  // The reports are built from odds.txt, so the import has to succeed first. A failed ASSERT
  // leaves this void helper before hr.txt is written, but the calling test goes on.
  ASSERT_EQ(run_program(KESTRAMO_IMPORT_BINARY,
                        {folder.file("o1.txt"), folder.file("odds.txt")})
                .status,
            0);
  write_file(folder.file("hr.txt"), testing::nakayama_hr_line());
}

TEST(ScreeningLines, TheMethodsOwnValuesChangeNothing) {
  TemporaryFolder folder;
  write_race(folder);
  const auto plain = run_program(
      KESTRAMO_BINARY, {folder.file("odds.txt"), folder.file("plain.txt")});
  // The same lines are spelled in other ways (50, 3.0 and 14, 8.00), so they have to be compared
  // as numbers and not as text.
  const auto given = run_program(
      KESTRAMO_BINARY,
      {"--index-line", "50", "--pair-band", "3.0,14", "--third-above", "8.00",
       folder.file("odds.txt"), folder.file("given.txt")});
  EXPECT_EQ(given.status, plain.status);
  EXPECT_EQ(given.errors, plain.errors);
  // The whole files are compared, so a line naming the values after the banner would already fail
  // here.
  EXPECT_EQ(read_file(folder.file("given.txt")),
            read_file(folder.file("plain.txt")));
}

TEST(ScreeningLines, OtherLinesAreNamedAndShownDownTheChain) {
  TemporaryFolder folder;
  write_race(folder);
  const auto run = run_program(
      KESTRAMO_BINARY, {"--index-line", "60.5", "--pair-band", "2.5,15",
                        folder.file("odds.txt"), folder.file("report.txt")});
  ASSERT_EQ(run.status, 0) << run.errors;
  // Two options are given, yet all three lines are named: 8.0 is the method's own value. Each
  // number is shown with one decimal, so 15 becomes 15.0.
  const std::string line = sjis(
      "【選別基準】 指数<60.5  ◎○相手 2.5<単勝率<15.0  ▲相手 単勝率>8.0\r\n");
  const std::string banner =
      sjis(std::string(79, '=') +
           "\r\n                        ゾルテア  ボルクス版\r\n" +
           std::string(79, '=') + "\r\n");
  const std::string report = read_file(folder.file("report.txt"));
  // Both lengths count Shift_JIS bytes, as the report does. Comparing from byte 0 leaves no room
  // for anything between banner and line.
  EXPECT_EQ(report.substr(0, banner.size() + line.size()), banner + line);
  // A partner at 14.26 % is inside the band of 15.0, not of the method's.
  EXPECT_NE(report.find("03 - 08"), std::string::npos) << report;

  // The backtest gets no screening options, so it can know the values only from the report.
  const auto settled = run_program(
      KESTRAMO_BACKTEST_BINARY,
      {folder.file("report.txt"), folder.file("hr.txt"), folder.file("b.txt")});
  ASSERT_EQ(settled.status, 0) << settled.errors;
  EXPECT_EQ(
      read_file(folder.file("b.txt")).substr(0, banner.size() + line.size()),
      banner + line);
  const auto viewed =
      run_program(KESTRAMO_VIEW_BINARY,
                  {folder.file("report.txt"), folder.file("page.html")});
  ASSERT_EQ(viewed.status, 0) << viewed.errors;
  // The page is searched without sjis() and with < escaped as &lt;. Its wording also differs from
  // the report's line.
  EXPECT_NE(read_file(folder.file("page.html"))
                .find("選別基準: 指数 &lt; 60.5、◎○の相手 2.5 &lt; 単勝得票率 "
                      "&lt; 15.0、▲の相手 単勝得票率 &gt; 8.0"),
            std::string::npos);
}

TEST(ScreeningLines, AValueThatNamesNoLineTouchesNoFile) {
  TemporaryFolder folder;
  write_race(folder);
  // Not a number, not finite, negative, beyond a double (1e999), a comma in a single value, a
  // bound left out, or bounds out of order. 3,3 is refused too: no share lies strictly between
  // equal bounds.
  const std::vector<std::vector<std::string>> wrong = {
      {"--index-line", "x"},    {"--index-line", "nan"},
      {"--index-line", "-1"},   {"--index-line", "1e999"},
      {"--third-above", "8,0"}, {"--pair-band", "3"},
      {"--pair-band", "14,3"},  {"--pair-band", "3,3"},
      {"--pair-band", "3,inf"}, {"--pair-band", ",14"},
  };
  for (std::vector<std::string> arguments : wrong) {
    const std::string shown = arguments[0] + " " + arguments[1];
    // The odds file is a good one, so the option's value is the only reason to stop.
    arguments.push_back(folder.file("odds.txt"));
    arguments.push_back(folder.file("new.txt"));
    const auto result = run_program(KESTRAMO_BINARY, arguments);
    EXPECT_EQ(result.status, 1) << shown;
    EXPECT_TRUE(result.errors.ends_with(
        sjis("ゾルテア: " + shown + ": 指定された値が正しくありません。\r\n")))
        << shown << result.errors;
    // The cases share one folder, so a file left by one would fail the later ones as well.
    EXPECT_FALSE(std::filesystem::exists(folder.file("new.txt"))) << shown;
  }
}

}  // namespace
}  // namespace zoltea
