// kestramo-import on real files, then kestramo on what it wrote.
#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures/o1_builder.h"
#include "fixtures/sjis.h"
#include "support/command_runner.h"
#include "support/expected_report.h"
#include "support/nakayama_race.h"
#include "support/odds_builder.h"

namespace zoltea {
namespace {

using testing::dos;
using testing::read_file;
using testing::run_kestramo;
using testing::sjis;
using testing::TemporaryFolder;
using testing::write_file;

// kestramo-import's result, its error stream after the family's banner.
testing::CommandResult run_import(const std::vector<std::string>& arguments) {
  testing::CommandOptions options;
  options.program = KESTRAMO_IMPORT_BINARY;
  testing::CommandResult result = run_kestramo(arguments, options);
  const std::string banner = dos(sjis(testing::banner_utf8()));
  EXPECT_TRUE(result.errors.starts_with(banner));
  if (result.errors.starts_with(banner)) result.errors.erase(0, banner.size());
  return result;
}

// The message after a wrong command line: its usage and where to read more.
const std::string WRONG_ARGUMENTS = dos(sjis(
    "ゾルテア: 指定ﾊﾟﾗﾒｰﾀが違います。\n"
    "使い方: kestramo-import [--format o1|csv] [--skip-malformed] "
    "[--column NAME=HEADER]... [--snapshot WHICH] INPUT-FILE... ODDS-FILE\n"
    "詳しくは kestramo-import --help を見てください。\n"));

TEST(ImportCommand, ImportThenKestramoGivesTheReport) {
  TemporaryFolder folder;
  write_file(folder.file("o1.txt"), testing::nakayama_o1_line());
  const auto imported =
      run_import({folder.file("o1.txt"), folder.file("odds.txt")});
  ASSERT_EQ(imported.status, 0) << imported.errors;
  EXPECT_EQ(imported.output, "");
  const auto analysed =
      run_kestramo({folder.file("odds.txt"), folder.file("report.txt")});
  EXPECT_EQ(analysed.status, 0);
  const std::string header = "第3回中山8日 11R  2026/12/20  確定オッズ";
  std::string expected =
      testing::banner_utf8() + testing::nakayama_section_utf8();
  expected.replace(expected.find("第3回中山8日 11R"),
                   std::string("第3回中山8日 11R").size(), header);
  EXPECT_EQ(read_file(folder.file("report.txt")), dos(sjis(expected)));
}

TEST(ImportCommand, AFailedImportLeavesNoOutput) {
  TemporaryFolder folder;
  write_file(
      folder.file("o1.txt"),
      testing::nakayama_o1_line() + testing::nakayama_o1_line().substr(0, 900));
  const auto result =
      run_import({folder.file("o1.txt"), folder.file("odds.txt")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors,
            dos(sjis("ゾルテア: " + folder.file("o1.txt") +
                     ": 2行目のO1ﾚｺｰﾄﾞに異常があります。"
                     "ﾚｺｰﾄﾞ長が900ﾊﾞｲﾄです(正しくは960ﾊﾞｲﾄ)。\n")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("odds.txt")));
}

TEST(ImportCommand, NeverTouchesAnExistingOutputOrTakesOtherArguments) {
  TemporaryFolder folder;
  write_file(folder.file("o1.txt"), testing::nakayama_o1_line());
  write_file(folder.file("odds.txt"), "keep\n");
  const auto exists =
      run_import({folder.file("o1.txt"), folder.file("odds.txt")});
  EXPECT_EQ(exists.status, 1);
  EXPECT_EQ(exists.errors,
            dos(sjis("ゾルテア: " + folder.file("odds.txt") +
                     ": 指定された出力ﾌｧｲﾙは既に存在します。\n")));
  EXPECT_EQ(read_file(folder.file("odds.txt")), "keep\n");
  const auto wrong = run_import({folder.file("o1.txt")});
  EXPECT_EQ(wrong.status, 1);
  EXPECT_EQ(wrong.errors, WRONG_ARGUMENTS);
  const auto missing =
      run_import({folder.file("none.txt"), folder.file("new.txt")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.errors.starts_with(
      "KESTRAMO: " + folder.file("none.txt") +
      sjis(": 指定された入力ﾌｧｲﾙは存在しません。 (")))
      << missing.errors;
  EXPECT_FALSE(std::filesystem::exists(folder.file("new.txt")));
}

TEST(ImportCommand, ATableImportedThenAnalysedGivesTheReport) {
  TemporaryFolder folder;
  std::string table =
      "date,racecourse,kai,day,race_no,horse_no,win_odds,"
      "place_odds\r\n";
  const auto odds = testing::nakayama_odds();
  for (std::size_t at = 0; at < odds.size(); ++at) {
    char row[96];
    std::snprintf(row, sizeof row, "2026/12/20,中山,3,8,11,%zu,%.1f,%.1f\r\n",
                  at + 1, odds[at].first, odds[at].second);
    table += row;
  }
  write_file(folder.file("odds.csv"), table);
  const auto imported =
      run_import({folder.file("odds.csv"), folder.file("odds.txt")});
  ASSERT_EQ(imported.status, 0) << imported.errors;
  const auto analysed =
      run_kestramo({folder.file("odds.txt"), folder.file("report.txt")});
  EXPECT_EQ(analysed.status, 0);
  std::string expected =
      testing::banner_utf8() + testing::nakayama_section_utf8();
  const std::string header = "第3回中山8日 11R";
  expected.replace(expected.find(header), header.size(),
                   header + "  2026/12/20");
  EXPECT_EQ(read_file(folder.file("report.txt")), dos(sjis(expected)));
}

TEST(ImportCommand, OptionsChooseTheRouteAndSkipMalformedRecords) {
  TemporaryFolder folder;
  write_file(folder.file("o1.txt"),
             testing::nakayama_o1_line() +
                 testing::nakayama_o1_line().substr(0, 900) + "\r\n" +
                 testing::nakayama_o1_line("12"));
  const auto skipped = run_import(
      {"--skip-malformed", folder.file("o1.txt"), folder.file("odds.txt")});
  EXPECT_EQ(skipped.status, 0);
  EXPECT_EQ(skipped.errors,
            dos(sjis("ゾルテア: " + folder.file("o1.txt") +
                     ": 2行目のO1ﾚｺｰﾄﾞを読み飛ばしました。"
                     "ﾚｺｰﾄﾞ長が900ﾊﾞｲﾄです(正しくは960ﾊﾞｲﾄ)。\n"
                     "ゾルテア:      2レースを変換しました。\n"
                     "ゾルテア:      1件のﾚｺｰﾄﾞを読み飛ばしました。\n")));
  const auto as_table = run_import(
      {"--format", "csv", folder.file("o1.txt"), folder.file("table.txt")});
  EXPECT_EQ(as_table.status, 1);
  EXPECT_EQ(as_table.errors,
            dos(sjis("ゾルテア: " + folder.file("o1.txt") +
                     ": 1行目の見出しに列dateがありません。\n")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("table.txt")));
  for (const std::vector<std::string>& wrong :
       std::vector<std::vector<std::string>>{
           {"--format", "xml", folder.file("o1.txt"), folder.file("x.txt")},
           {"--format"},
           {"--quiet", folder.file("o1.txt"), folder.file("x.txt")},
           {"--skip-malformed", folder.file("o1.txt")},
           {"--column", "nosuch=X", folder.file("o1.txt"),
            folder.file("x.txt")},
           {"--column", "win_odds", folder.file("o1.txt"),
            folder.file("x.txt")},
           {"--column", "win_odds=", folder.file("o1.txt"),
            folder.file("x.txt")},
           {"--snapshot", "newest", folder.file("o1.txt"),
            folder.file("x.txt")},
           {"--snapshot", "before=24:00", folder.file("o1.txt"),
            folder.file("x.txt")},
           {"--snapshot", "before=13011200", folder.file("o1.txt"),
            folder.file("x.txt")}}) {
    const auto result = run_import(wrong);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.errors, WRONG_ARGUMENTS);
  }
  EXPECT_FALSE(std::filesystem::exists(folder.file("x.txt")));
}

TEST(ImportCommand, ColumnOptionsNameTheHeadersOfAnyTable) {
  TemporaryFolder folder;
  write_file(folder.file("table.csv"),
             "Day,Course,No,Horse,Tan,Fuku\n"
             "2021-05-02,05,11,1,4.7,1.5 - 2.0\n2021-05-02,05,11,2,3.1,1.2\n");
  write_file(folder.file("plain.csv"),
             "date,racecourse,race_no,horse_no,win_odds,place_odds\n"
             "2021-05-02,05,11,1,4.7,1.5\n2021-05-02,05,11,2,3.1,1.2\n");
  ASSERT_EQ(
      run_import({folder.file("plain.csv"), folder.file("plain.txt")}).status,
      0);
  const auto named =
      run_import({"--column", "date=Day", "--column", "racecourse=Course",
                  "--column", "race_no=No", "--column", "horse_no=Horse",
                  "--column", "win_odds=Tan", "--column", "place_odds=Fuku",
                  folder.file("table.csv"), folder.file("named.txt")});
  EXPECT_EQ(named.status, 0) << named.errors;
  EXPECT_EQ(read_file(folder.file("named.txt")),
            read_file(folder.file("plain.txt")));
}

TEST(ImportCommand, ARowCutShortIsAnErrorNamingItsLine) {
  TemporaryFolder folder;
  write_file(folder.file("table.csv"),
             "date,racecourse,race_no,horse_no,win_odds,place_odds\n"
             "2021-05-02,05,11,1,4.7,1.5\n2021-05-02,05,11,2,3.1\n");
  const auto result =
      run_import({folder.file("table.csv"), folder.file("odds.txt")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors,
            dos(sjis("ゾルテア: " + folder.file("table.csv") +
                     ": 3行目の列の数が見出しと違います(見出しは6列、"
                     "この行は5列)。\n")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("odds.txt")));
}

TEST(ImportCommand, HelpAndVersionGoToStandardOutput) {
  for (const char* program : {KESTRAMO_BINARY, KESTRAMO_IMPORT_BINARY}) {
    testing::CommandOptions options;
    options.program = program;
    const auto help = run_kestramo({"--help"}, options);
    EXPECT_EQ(help.status, 0) << program;
    EXPECT_EQ(help.errors, "") << program;
    EXPECT_NE(help.output.find("ODDS-FILE"), std::string::npos) << program;
    const auto version = run_kestramo({"--version"}, options);
    EXPECT_EQ(version.status, 0) << program;
    EXPECT_EQ(version.errors, "") << program;
    EXPECT_NE(version.output.find(" " ZOLTEA_VERSION "\r\n"), std::string::npos)
        << program;
  }
}

}  // namespace
}  // namespace zoltea
