// Many files in one run, on the real binaries: the races of every input in
// one odds file, the results of every HR file for one report, each message
// naming the file it is about.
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

// The expected text is not spelled out here: each input is converted alone, and the joined output
// must equal those results placed end to end in command-line order.
TEST(ManyFiles, TheImportWritesTheRacesOfEveryInputInTheOrderGiven) {
  TemporaryFolder folder;
  write_file(folder.file("day1.txt"),
             testing::nakayama_o1_line("10") + testing::nakayama_o1_line("11"));
  std::string table =
      "date,racecourse,kai,day,race_no,horse_no,win_odds,place_odds\n";
  const auto odds = testing::nakayama_odds();
  // The table carries the whole field of one race. Positions start at 0 and horse numbers at 1, so
  // odds[0] becomes horse_no 1, its first value the win odds and its second the place odds.
  for (std::size_t at = 0; at < odds.size(); ++at) {
    table += "2026-12-20,06,3,8,12," + std::to_string(at + 1) + "," +
             std::to_string(odds[at].first) + "," +
             std::to_string(odds[at].second) + "\n";
  }
  write_file(folder.file("day2.csv"), table);
  write_file(folder.file("day3.txt"), testing::nakayama_o1_line("01"));
  // The last path is the output and those before it are inputs, here text, CSV and text again, so
  // one run mixes both formats.
  const auto joined =
      run_program(KESTRAMO_IMPORT_BINARY,
                  {folder.file("day1.txt"), folder.file("day2.csv"),
                   folder.file("day3.txt"), folder.file("all.txt")});
  ASSERT_EQ(joined.status, 0) << joined.errors;
  std::string expected;
  // This list must keep the order of the command line above, since the comparison is of bytes and
  // not of sets of races.
  for (const char* input : {"day1.txt", "day2.csv", "day3.txt"}) {
    const std::string one = folder.file(std::string(input) + ".odds");
    ASSERT_EQ(
        run_program(KESTRAMO_IMPORT_BINARY, {folder.file(input), one}).status,
        0);
    expected += read_file(one);
  }
  EXPECT_EQ(read_file(folder.file("all.txt")), expected);
  // Two races from day1.txt, one from day2.csv and one from day3.txt make the 4: the count covers
  // the run, not the last input.
  EXPECT_TRUE(joined.errors.ends_with(
      sjis("ゾルテア:      4レースを変換しました。\r\n")));

  // A broken third input: the message names it and its line, and the run
  // leaves no odds file.
  write_file(folder.file("broken.txt"),
             testing::nakayama_o1_line("02") +
                 testing::nakayama_o1_line("03").substr(0, 900));
  const auto broken =
      run_program(KESTRAMO_IMPORT_BINARY,
                  {folder.file("day1.txt"), folder.file("day2.csv"),
                   folder.file("broken.txt"), folder.file("no.txt")});
  EXPECT_EQ(broken.status, 1);
  EXPECT_TRUE(
      broken.errors.ends_with(sjis("ゾルテア: " + folder.file("broken.txt") +
                                   ": "
                                   "2行目のO1ﾚｺｰﾄﾞに異常があります。ﾚｺｰﾄﾞ長が90"
                                   "0ﾊﾞｲﾄです(正しくは960ﾊﾞｲﾄ)。\r\n")))
      << broken.errors;
  EXPECT_FALSE(std::filesystem::exists(folder.file("no.txt")));
}

// Race 11 has two results, 900 and then 1230. The report is made from the odds alone, and the
// results come in only when it is settled or viewed.
TEST(ManyFiles, EveryHrFileSettlesAndTheLastOneReadWins) {
  TemporaryFolder folder;
  write_file(folder.file("o1.txt"),
             testing::nakayama_o1_line("10") + testing::nakayama_o1_line("11"));
  ASSERT_EQ(run_program(KESTRAMO_IMPORT_BINARY,
                        {folder.file("o1.txt"), folder.file("odds.txt")})
                .status,
            0);
  ASSERT_EQ(run_program(KESTRAMO_BINARY,
                        {folder.file("odds.txt"), folder.file("report.txt")})
                .status,
            0);
  write_file(folder.file("hr-10.txt"), testing::nakayama_hr_line("10", 1540));
  write_file(folder.file("hr-11.txt"), testing::nakayama_hr_line("11", 900));
  write_file(folder.file("hr-11-again.txt"),
             testing::nakayama_hr_line("11", 1230));
  // The order of the HR files matters: hr-11-again.txt must follow hr-11.txt for its 1230 to be
  // the figure that stands.
  const auto settled =
      run_program(KESTRAMO_BACKTEST_BINARY,
                  {"--csv", folder.file("bets.csv"), folder.file("report.txt"),
                   folder.file("hr-10.txt"), folder.file("hr-11.txt"),
                   folder.file("hr-11-again.txt"), folder.file("out.txt")});
  ASSERT_EQ(settled.status, 0) << settled.errors;
  const std::string csv = read_file(folder.file("bets.csv"));
  // The text searched for runs from race number through bet type, horse, stake and payout to
  // outcome. With a stake of 100 the payout is the HR record's own figure, 1540.
  EXPECT_NE(csv.find(",10,win,07,100,1540,hit"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",11,win,07,100,1230,hit"), std::string::npos) << csv;
  // Finding 1230 is not enough: this shows that the earlier result was replaced and not settled as
  // a second bet.
  EXPECT_EQ(csv.find(",11,win,07,100,900,hit"), std::string::npos) << csv;

  // The viewer takes each HR file behind its own --results, where the backtest takes them as plain
  // arguments after the report.
  const auto viewed =
      run_program(KESTRAMO_VIEW_BINARY,
                  {"--results", folder.file("hr-10.txt"), "--results",
                   folder.file("hr-11-again.txt"), folder.file("report.txt"),
                   folder.file("page.html")});
  ASSERT_EQ(viewed.status, 0) << viewed.errors;
  const std::string page = read_file(folder.file("page.html"));
  // The page is searched for UTF-8 text, without sjis(), and its amounts have a thousands
  // separator, so 1540 reads 1,540円.
  EXPECT_NE(page.find("07 (1,540円)"), std::string::npos);
  EXPECT_NE(page.find("07 (1,230円)"), std::string::npos);

  // A missing second HR file is named, and nothing is left behind.
  const auto missing =
      run_program(KESTRAMO_BACKTEST_BINARY,
                  {folder.file("report.txt"), folder.file("hr-10.txt"),
                   folder.file("none.txt"), folder.file("new.txt")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.errors.find(folder.file("none.txt") +
                                sjis(": 指定されたHRﾌｧｲﾙは存在しません。")),
            std::string::npos)
      << missing.errors;
  EXPECT_FALSE(std::filesystem::exists(folder.file("new.txt")));
}

TEST(ManyFiles, WildcardsInInputPathsAreExpandedOnWindows) {
#ifndef _WIN32
  GTEST_SKIP() << "a POSIX shell expands wildcards before the program runs";
#else
  TemporaryFolder folder;
  std::filesystem::create_directory(testing::utf8_path(folder.file("o1")));
  // b.txt is written before a.txt, so the order of creation differs from the order of names that
  // the comparison below expects.
  write_file(folder.file("o1/b.txt"), testing::nakayama_o1_line("11"));
  write_file(folder.file("o1/a.txt"), testing::nakayama_o1_line("10"));
  // The pattern is passed with its asterisk in place, so the program itself has to turn it into
  // the two files.
  const auto joined =
      run_program(KESTRAMO_IMPORT_BINARY,
                  {folder.file("o1") + "\\*.txt", folder.file("all.txt")});
  ASSERT_EQ(joined.status, 0) << joined.errors;
  const auto in_order = run_program(
      KESTRAMO_IMPORT_BINARY, {folder.file("o1/a.txt"), folder.file("o1/b.txt"),
                               folder.file("two.txt")});
  ASSERT_EQ(in_order.status, 0);
  EXPECT_EQ(read_file(folder.file("all.txt")),
            read_file(folder.file("two.txt")));
#endif
}

}  // namespace
}  // namespace zoltea
