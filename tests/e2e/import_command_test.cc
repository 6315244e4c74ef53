// kestramo-import on real files, then kestramo on what it wrote.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "support/command_runner.h"
#include "support/expected_report.h"
#include "support/nakayama_race.h"
#include "support/o1_builder.h"
#include "support/odds_builder.h"
#include "support/sjis.h"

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
  // run_kestramo starts whatever program the options name, so the same helper serves the import
  // tool.
  testing::CommandResult result = run_kestramo(arguments, options);
  const std::string banner = dos(sjis(testing::banner_utf8()));
  // A missing banner is recorded as a failure but does not stop the test. The stream is then left
  // whole, so the caller's comparison shows what was really written.
  EXPECT_TRUE(result.errors.starts_with(banner));
  if (result.errors.starts_with(banner)) result.errors.erase(0, banner.size());
  return result;
}

// The message after a wrong command line: its usage and where to read more.
// A refused command line's message, then the usage.
std::string refused_line(const std::string& message) {
  // The message is joined in UTF-8 and converted once at the end, so callers must pass UTF-8 and
  // not text already in Shift_JIS.
  return dos(
      sjis("ゾルテア: " + message + "\n" +
           "使い方: kestramo-import [--format o1|csv] [--skip-malformed] "
           "[--column NAME=HEADER]... [--snapshot WHICH] [--replace] "
           "INPUT-FILE... ODDS-FILE\n"
           "詳しくは kestramo-import --help を見てください。\n"));
}

// Used when the number of file names is wrong, where there is no option to name.
const std::string WRONG_ARGUMENTS = refused_line("指定ﾊﾟﾗﾒｰﾀが違います。");

TEST(ImportCommand, ImportThenKestramoGivesTheReport) {
  TemporaryFolder folder;
  write_file(folder.file("o1.txt"), testing::nakayama_o1_line());
  const auto imported =
      run_import({folder.file("o1.txt"), folder.file("odds.txt")});
  // Without odds.txt the second run would fail for a reason of its own, so the test stops here and
  // shows the import's message.
  ASSERT_EQ(imported.status, 0) << imported.errors;
  EXPECT_EQ(imported.output, "");
  const auto analysed =
      run_kestramo({folder.file("odds.txt"), folder.file("report.txt")});
  EXPECT_EQ(analysed.status, 0);
  // The import puts the date and the kind of odds after the race's name. The rest of the section
  // must equal what kestramo gives for the hand-made odds file.
  const std::string header = "第3回中山8日 11R  2026/12/20  確定オッズ";
  std::string expected =
      testing::banner_utf8() + testing::nakayama_section_utf8();
  // The replacement is done while both strings are still UTF-8; the conversion to the file's bytes
  // comes last.
  expected.replace(expected.find("第3回中山8日 11R"),
                   std::string("第3回中山8日 11R").size(), header);
  EXPECT_EQ(read_file(folder.file("report.txt")), dos(sjis(expected)));
}

TEST(ImportCommand, AFailedImportLeavesNoOutput) {
  TemporaryFolder folder;
  // The first record is good and the second is cut to 900 of its 960 bytes. The failure thus comes
  // when there is already a race to write, and still no output may be left.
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
  // The odds file could have been converted, so the refusal rests on the output path alone, and
  // the old content must survive it.
  EXPECT_EQ(exists.errors,
            dos(sjis("ゾルテア: " + folder.file("odds.txt") +
                     ": 指定された出力ﾌｧｲﾙは既に存在します。\n")));
  EXPECT_EQ(read_file(folder.file("odds.txt")), "keep\n");
  // A single name cannot be both input and output, so it gives the usage.
  const auto wrong = run_import({folder.file("o1.txt")});
  EXPECT_EQ(wrong.status, 1);
  EXPECT_EQ(wrong.errors, WRONG_ARGUMENTS);
  const auto missing =
      run_import({folder.file("none.txt"), folder.file("new.txt")});
  EXPECT_EQ(missing.status, 1);
  // Only the start is compared, since the system's error number and text follow in the
  // parentheses. The path is joined outside sjis(), as the bytes that were passed in.
  EXPECT_TRUE(missing.errors.starts_with(
      "KESTRAMO: " + folder.file("none.txt") +
      sjis(": 指定された入力ﾌｧｲﾙは存在しません。 (")))
      << missing.errors;
  EXPECT_FALSE(std::filesystem::exists(folder.file("new.txt")));
}

TEST(ImportCommand, ATableImportedThenAnalysedGivesTheReport) {
  TemporaryFolder folder;
  // The kai and day columns are what lets the import write 第3回中山8日, the same race name as the
  // hand-made file has.
  std::string table =
      "date,racecourse,kai,day,race_no,horse_no,win_odds,"
      "place_odds\r\n";
  const auto odds = testing::nakayama_odds();
  for (std::size_t at = 0; at < odds.size(); ++at) {
    char row[96];
    // Horse numbers start at 1, hence at + 1. The odds are written with one decimal, as in the
    // odds file that the report is compared against.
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
  // A table does not say which kind of odds it holds, so only the date is added here, without the
  // 確定オッズ that follows it for the O1 record.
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
  // The option overrides what the file looks like: a good O1 record is read as a table's header
  // line, which has no date column.
  const auto as_table = run_import(
      {"--format", "csv", folder.file("o1.txt"), folder.file("table.txt")});
  EXPECT_EQ(as_table.status, 1);
  EXPECT_EQ(as_table.errors,
            dos(sjis("ゾルテア: " + folder.file("o1.txt") +
                     ": 1行目の見出しに列dateがありません。\n")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("table.txt")));
}

// Every input must hold something to convert, not only the first.
TEST(ImportCommand, AnInputWithoutARecordIsNamedAfterOthersThatHaveSome) {
  TemporaryFolder folder;
  write_file(folder.file("o1.txt"), testing::nakayama_o1_line());
  write_file(folder.file("empty.txt"), "");
  // All names but the last are inputs. The empty one comes second, so a check of the total alone
  // would pass; the message must name the empty file.
  const auto result =
      run_import({"--format", "o1", folder.file("o1.txt"),
                  folder.file("empty.txt"), folder.file("odds.txt")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors, dos(sjis("ゾルテア: " + folder.file("empty.txt") +
                                    ": O1ﾚｺｰﾄﾞが1件もありません。\n")));
  // The race from the first input must not be written either.
  EXPECT_FALSE(std::filesystem::exists(folder.file("odds.txt")));
}

// A value that an option does not take is named with the option and what
// it takes; a command line of the wrong shape is the usage.
TEST(ImportCommand, AWrongValueSaysWhichOptionAndWhatItTakes) {
  TemporaryFolder folder;
  write_file(folder.file("o1.txt"), testing::nakayama_o1_line());
  const std::string o1 = folder.file("o1.txt"), out = folder.file("x.txt");
  // Builds the whole expected message: the option and value as they were typed, then the values
  // that are allowed.
  const auto wrong = [](const std::string& option_and_value,
                        const std::string& allowed) {
    return dos(sjis("ゾルテア: " + option_and_value +
                    ": 指定された値が正しくありません。使える値は" + allowed +
                    "です。\n"));
  };
  const std::string rules =
      "latest, final, last-interim, all, before=MMDDhhmm, before=hh:mm";
  const std::string columns =
      "NAME=HEADERで、NAMEはdate, racecourse, kai, day, race_no, horse_no, "
      "win_odds, place_odds, place_odds_low, race_id, kaisai_nen, "
      "kaisai_gappi, time";
  // Each row is a command line and its complete error stream. The values for before= fail in
  // different ways: 24:00 is past the last hour, 13011200 has month 13, and 10:30:00 has seconds
  // that hh:mm does not take. A --column without a header fails with or without the equals sign.
  const struct {
    std::vector<std::string> arguments;
    std::string errors;
  } rows[] = {
      {{"--format", "xml", o1, out}, wrong("--format xml", "o1, csv")},
      {{"--column", "nosuch=X", o1, out}, wrong("--column nosuch=X", columns)},
      {{"--column", "win_odds", o1, out}, wrong("--column win_odds", columns)},
      {{"--column", "win_odds=", o1, out},
       wrong("--column win_odds=", columns)},
      {{"--snapshot", "newest", o1, out}, wrong("--snapshot newest", rules)},
      {{"--snapshot", "before=24:00", o1, out},
       wrong("--snapshot before=24:00", rules)},
      {{"--snapshot", "before=13011200", o1, out},
       wrong("--snapshot before=13011200", rules)},
      {{"--snapshot", "before=10:30:00", o1, out},
       wrong("--snapshot before=10:30:00", rules)},
      {{"--format"},
       refused_line("--format: ｵﾌﾟｼｮﾝの値が指定されていません。")},
      {{"--quiet", o1, out},
       refused_line("--quiet: 指定されたｵﾌﾟｼｮﾝはありません。")},
      {{o1, out, "--snapshots", "final"},
       refused_line("--snapshots: 指定されたｵﾌﾟｼｮﾝはありません。"
                    "--snapshotのことですか。")},
      {{"--skip-malformed", o1}, WRONG_ARGUMENTS},
  };
  // The last rows are lines of the wrong shape, which get the usage. --snapshots is close enough
  // to a real option to earn a suggestion and --quiet is not; the former also shows that options
  // are recognised after the file names.
  for (const auto& row : rows) {
    const auto result = run_import(row.arguments);
    EXPECT_EQ(result.status, 1) << row.arguments[0];
    EXPECT_EQ(result.errors, row.errors) << row.arguments[0];
  }
  // The rows that name an output all name this one, so a single check after the loop covers them.
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(ImportCommand, ColumnOptionsNameTheHeadersOfAnyTable) {
  TemporaryFolder folder;
  // No column has its expected name, and the first place odds are a range. The result must equal
  // plain.csv, which has 1.5 there, so the lower end of 1.5 - 2.0 is the one used.
  write_file(folder.file("table.csv"),
             "Day,Course,No,Horse,Tan,Fuku\n"
             "2021-05-02,05,11,1,4.7,1.5 - 2.0\n2021-05-02,05,11,2,3.1,1.2\n");
  write_file(folder.file("plain.csv"),
             "date,racecourse,race_no,horse_no,win_odds,place_odds\n"
             "2021-05-02,05,11,1,4.7,1.5\n2021-05-02,05,11,2,3.1,1.2\n");
  // The user's Tan wins over the win_odds that the table names itself.
  write_file(
      folder.file("both.csv"),
      "date,racecourse,race_no,horse_no,win_odds,Tan,place_odds\n"
      "2021-05-02,05,11,1,9.9,4.7,1.5\n2021-05-02,05,11,2,9.9,3.1,1.2\n");
  // plain.txt is the reference for the comparisons below, so the test stops if it cannot be made.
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
  // Of two headers for one column, the one given last.
  const auto over_own_name =
      run_import({"--column", "win_odds=Tansho", "--column", "win_odds=Tan",
                  folder.file("both.csv"), folder.file("both.txt")});
  EXPECT_EQ(over_own_name.status, 0) << over_own_name.errors;
  EXPECT_EQ(read_file(folder.file("both.txt")),
            read_file(folder.file("plain.txt")));
  // A header the table does not have is named, whatever else it has.
  const auto missing =
      run_import({"--column", "win_odds=Tansho", "--column", "date=Day",
                  folder.file("both.csv"), folder.file("missing.txt")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.errors,
            dos(sjis("ゾルテア: " + folder.file("both.csv") +
                     ": 1行目の見出しに列Tansho(--column win_odds=Tansho)が"
                     "ありません。\n")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("missing.txt")));
}

// A table of win odds only converts, and the summary says how many of its
// races kestramo cannot report: one without place odds, one without win
// odds either.
TEST(ImportCommand, TheSummaryCountsTheRacesWithoutWinOrPlaceOdds) {
  TemporaryFolder folder;
  // Race 1 has both odds, race 2 has no place odds, and race 3 has neither: 取消 and an empty field
  // both count as no win odds.
  write_file(folder.file("table.csv"),
             "date,racecourse,race_no,horse_no,win_odds,place_odds\n"
             "2021-05-02,05,1,1,4.7,1.5\n2021-05-02,05,1,2,3.1,1.2\n"
             "2021-05-02,05,2,1,4.7,\n2021-05-02,05,2,2,3.1,\n"
             "2021-05-02,05,3,1,取消,\n2021-05-02,05,3,2,,\n");
  const auto result =
      run_import({folder.file("table.csv"), folder.file("odds.txt")});
  EXPECT_EQ(result.status, 0);
  // Race 3 is counted in both lines, so the counts must not be added up: one race lacks win odds,
  // two lack place odds, and two of the three cannot be reported. The conversion itself still
  // succeeds.
  EXPECT_EQ(result.errors,
            dos(sjis("ゾルテア:      3レースを変換しました。\n"
                     "ゾルテア:      1レースは単勝ｵｯｽﾞがないため、"
                     "kestramoでは報告されません。\n"
                     "ゾルテア:      2レースは複勝ｵｯｽﾞがないため、"
                     "kestramoでは報告されません。\n")));
}

TEST(ImportCommand, ARowCutShortIsAnErrorNamingItsLine) {
  TemporaryFolder folder;
  // The last row has five fields and no comma after 3.1. An empty sixth field would be a missing
  // value and accepted; an absent one means that the row was cut.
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

// A table is read a row at a time, so standard input serves as a file
// does; its encoding is the first line's beyond ASCII, whatever comes after.
TEST(ImportCommand, ATableOnStandardInputConvertsAsAFileDoes) {
  if (!child_limits_supported()) GTEST_SKIP() << "no standard input to give";
  TemporaryFolder folder;
  std::string table = "date,racecourse,race_no,horse_no,win_odds,place_odds\n";
  // 12 races of 16 horses give 192 rows of pure ASCII, about five kilobytes, before the first
  // Japanese text. The encoding therefore cannot be settled from the start of the input, and
  // standard input cannot be read again.
  for (int race = 1; race <= 12; ++race) {
    for (int horse = 1; horse <= 16; ++horse) {
      table += "2021-05-02,05," + std::to_string(race) + "," +
               std::to_string(horse) + ",4.7,1.5\n";
    }
  }
  // The only line beyond ASCII, and the last one: the encoding is decided here.
  table += "2021-05-03,東京,1,1,4.7,1.5\n";
  write_file(folder.file("table.csv"), table);
  // The same table by name gives the reference for the run on standard input.
  ASSERT_EQ(
      run_import({folder.file("table.csv"), folder.file("file.txt")}).status,
      0);
  testing::CommandOptions options;
  options.program = KESTRAMO_IMPORT_BINARY;
  options.input_file = folder.file("table.csv");
  // A lone - as the input name stands for standard input. run_import takes no options of this
  // kind, so the program is set by hand.
  const auto piped = run_kestramo({"-", folder.file("piped.txt")}, options);
  EXPECT_EQ(piped.status, 0) << piped.errors;
  EXPECT_EQ(read_file(folder.file("piped.txt")),
            read_file(folder.file("file.txt")));
}

// kestramo-import under `ulimit -v` of `kilobytes`.
testing::CommandResult run_import_in(
    long long kilobytes, const std::vector<std::string>& arguments) {
  testing::CommandOptions options;
  options.program = KESTRAMO_IMPORT_BINARY;
  // The limit is given in bytes: 20000 kilobytes become 20480000.
  options.address_space_limit = kilobytes * 1024;
  testing::CommandResult result = testing::run_kestramo(arguments, options);
  const std::string banner = dos(sjis(testing::banner_utf8()));
  // Unlike in run_import, a missing banner is not a failure of its own here; it would show in the
  // caller's comparison of the error stream.
  if (result.errors.starts_with(banner)) result.errors.erase(0, banner.size());
  return result;
}

// Under a memory limit, an input that never ends a line is refused at the
// line's limit, and inputs of more snapshots than memory holds are a
// message: both leave no output to block the rerun.
TEST(ImportCommand, UnderAMemoryLimitTheImportFailsWithAMessageAndNoOutput) {
  if (!memory_limits_supported()) GTEST_SKIP() << "no memory limit here";
  TemporaryFolder folder;
  if (std::filesystem::exists("/dev/zero")) {
    // /dev/zero gives neither a newline nor an end, so a reader that waited for a whole line would
    // grow until memory ran out. The line limit of 65536 bytes must stop it long before the 20000
    // kilobytes are used.
    const auto zeros = run_import_in(
        20000, {"--format", "csv", "/dev/zero", folder.file("zero.txt")});
    EXPECT_EQ(zeros.status, 1);
    EXPECT_EQ(zeros.errors,
              dos(sjis("ゾルテア: /dev/zero: 1行目が65536ﾊﾞｲﾄを超えています。"
                       "\n")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("zero.txt")));
  }
  // One snapshot a second: every one is held until the table ends.
  std::string table =
      "date,racecourse,race_no,horse_no,win_odds,place_odds,time\n";
  // 80000 seconds are less than the 86400 of a day, so each row has a time of its own, the last
  // being 22:13:19, and no snapshot replaces another.
  for (int second = 0; second < 80000; ++second) {
    char row[80];
    std::snprintf(row, sizeof row, "2024-05-02,05,1,1,2.0,1.2,%02d:%02d:%02d\n",
                  second / 3600, second / 60 % 60, second % 60);
    table += row;
  }
  write_file(folder.file("table.csv"), table);
  // With "all", no snapshot can be dropped early, and 12000 kilobytes are too few for 80000 of
  // them.
  const auto many = run_import_in(
      12000,
      {"--snapshot", "all", folder.file("table.csv"), folder.file("many.txt")});
  EXPECT_EQ(many.status, 1);
  // Running out of memory must end in an ordinary message and status 1, not in a crash. The
  // message names no file.
  EXPECT_EQ(many.errors,
            dos(sjis("ゾルテア: ﾒﾓﾘ不足により処理を中断しました。\n")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("many.txt")));
}

TEST(ImportCommand, HelpAndVersionGoToStandardOutput) {
  // Both programs must keep to the same convention, so they go through the same checks. run_import
  // would not do here, as it expects a banner on the error stream, which has to stay empty.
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
    // The literals join into a space, the version and a CRLF, so the version must stand as a whole
    // word at the end of a line.
    EXPECT_NE(version.output.find(" " ZOLTEA_VERSION "\r\n"), std::string::npos)
        << program;
  }
}

}  // namespace
}  // namespace zoltea
