// kestramo-import, kestramo and kestramo-backtest on real files, one after
// the other, as a user runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/command_runner.h"
#include "support/hr_builder.h"
#include "support/nakayama_race.h"
#include "support/o1_builder.h"
#include "support/odds_builder.h"
#include "support/season_files.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::dos;
using testing::read_file;
using testing::sjis;
using testing::TemporaryFolder;
using testing::write_file;

using testing::run_program;

// The Nakayama race (◎ 7, ○ 3, ▲ 1) as an O1 record and its HR record.
void write_inputs(const TemporaryFolder& folder) {
  write_file(folder.file("o1.txt"), testing::nakayama_o1_line());
  testing::HrSpec result;
  // The meeting must agree with the O1 line, or the report's race would find no record. It shows
  // up as the 3 in the CSV rows below.
  result.kai = "03";
  result.win = {{"07", 1540}};
  result.place = {{"07", 420}, {"03", 150}, {"05", 330}};
  // Horses 3 and 7 are ○ and ◎, so the pair of the first two marks is a hit.
  result.quinella = {{"0307", 2250}};
  write_file(folder.file("hr.txt"), testing::hr_record(result) + "\r\n");
}

// kestramo-import on `input`, kestramo on what it wrote, and
// kestramo-backtest on the report and hr.txt, with bets.csv; the backtest's
// result.
testing::CommandResult import_analyse_and_settle(const TemporaryFolder& folder,
                                                 const std::string& input) {
  // EXPECT is used because ASSERT returns without a value and does not compile in a function that
  // returns one. A failed import is therefore recorded and the next programs still run, so look at
  // the first failure reported.
  EXPECT_EQ(run_program(KESTRAMO_IMPORT_BINARY,
                        {folder.file(input), folder.file("odds.txt")})
                .status,
            0);
  EXPECT_EQ(run_program(KESTRAMO_BINARY,
                        {folder.file("odds.txt"), folder.file("report.txt")})
                .status,
            0);
  // The output file comes last, after the report and the HR file. Callers need a fresh folder,
  // since an existing output or CSV file is refused.
  return run_program(
      KESTRAMO_BACKTEST_BINARY,
      {"--csv", folder.file("bets.csv"), folder.file("report.txt"),
       folder.file("hr.txt"), folder.file("backtest.txt")});
}

TEST(BacktestCommand, ImportAnalyseAndSettle) {
  TemporaryFolder folder;
  write_inputs(folder);
  const auto settled = import_analyse_and_settle(folder, "o1.txt");
  EXPECT_EQ(settled.status, 0);
  // Nothing goes to standard output. The banner and the count of settled races are on the error
  // stream.
  EXPECT_EQ(settled.output, "");
  const std::string banner = std::string(79, '=') + "\r\n";
  EXPECT_EQ(settled.errors.substr(0, banner.size()), banner);
  EXPECT_NE(settled.errors.find(sjis("ゾルテア:      1レースを精算しました。")),
            std::string::npos);
  const std::string csv = read_file(folder.file("bets.csv"));
  // After the result come the runners, the mark and the odds: 10, 1 for ◎ and 15.4. The odds come
  // through from the import, while the 1540 comes from the HR record, and the two agree for a
  // stake of 100.
  EXPECT_NE(
      csv.find("2026-12-20,中山,3,8,11,win,07,100,1540,hit,10,1,15.4\r\n"),
      std::string::npos);
  // The odds column of a pair is left empty, so the row ends in a comma.
  EXPECT_NE(
      csv.find("2026-12-20,中山,3,8,11,quinella,03-07,100,2250,hit,10,1,\r\n"),
      std::string::npos);
  const std::string output = read_file(folder.file("backtest.txt"));
  EXPECT_EQ(output.substr(0, banner.size()), banner);
  EXPECT_NE(output.find(sjis("複勝  03           100       150  的中")),
            std::string::npos);
}

TEST(BacktestCommand, ControlBytesOfAHandEditedHeaderAreShownNotCopied) {
  TemporaryFolder folder;
  write_inputs(folder);
  ASSERT_EQ(import_analyse_and_settle(folder, "o1.txt").status, 0);
  std::string report = read_file(folder.file("report.txt"));
  // The first line end after "11R" closes the race header, so the inserted bytes become the tail
  // of that header.
  const std::size_t header_end = report.find("\r\n", report.find("11R"));
  // The length of 4 is given because the literal contains a NUL, at which a plain C string would
  // end. The bytes are a space, CR, NUL and ESC.
  report.insert(header_end, std::string(" \r\0\x1B", 4));
  write_file(folder.file("edited.txt"), report);
  const auto settled =
      run_program(KESTRAMO_BACKTEST_BINARY,
                  {folder.file("edited.txt"), folder.file("hr.txt"),
                   folder.file("edited-backtest.txt")});
  ASSERT_EQ(settled.status, 0) << settled.errors;
  const std::string output = read_file(folder.file("edited-backtest.txt"));
  // The space is kept and each of the three control bytes becomes one question mark, followed by
  // the line's own CRLF.
  EXPECT_NE(output.find(" ???\r\n"), std::string::npos);
  EXPECT_EQ(output.find('\0'), std::string::npos);
  for (std::size_t at = output.find('\r'); at != std::string::npos;
       at = output.find('\r', at + 1)) {
    // A CR not followed by LF would have come from the header. At the end of the text the index
    // gives a NUL, which also fails.
    EXPECT_EQ(output[at + 1], '\n') << at;
  }
  const auto viewed =
      run_program(KESTRAMO_VIEW_BINARY,
                  {folder.file("edited.txt"), folder.file("page.html")});
  ASSERT_EQ(viewed.status, 0) << viewed.errors;
  const std::string page = read_file(folder.file("page.html"));
  // The viewer replaces the same three bytes too, but writes U+FFFD since its page is UTF-8. The
  // checks after it make sure that no raw NUL or ESC is left anywhere in the page.
  EXPECT_NE(page.find(" \uFFFD\uFFFD\uFFFD</h2>"), std::string::npos);
  EXPECT_EQ(page.find('\0'), std::string::npos);
  EXPECT_EQ(page.find('\x1B'), std::string::npos);
}

TEST(BacktestCommand, ATableImportedAnalysedAndSettledByItsDate) {
  TemporaryFolder folder;
  write_inputs(folder);
  // The table gives no kai or day: the race is matched by its date.
  std::string table = "date,racecourse,race_no,horse_no,win_odds,place_odds\n";
  // One pair for each horse, win odds first and place odds second, in order of horse number. The
  // number itself is the index plus one.
  const auto odds = testing::nakayama_odds();
  for (std::size_t at = 0; at < odds.size(); ++at) {
    char row[96];
    std::snprintf(row, sizeof row, "20261220,中山,11,%zu,%.1f,%.1f\n", at + 1,
                  odds[at].first, odds[at].second);
    table += row;
  }
  write_file(folder.file("odds.csv"), table);
  const auto settled = import_analyse_and_settle(folder, "odds.csv");
  EXPECT_EQ(settled.status, 0);
  // The kai and day columns stay empty although the HR record has both: a row describes its race
  // as the report does. The bet is otherwise the same as when the race came from an O1 record.
  EXPECT_NE(read_file(folder.file("bets.csv"))
                .find("2026-12-20,中山,,,11,win,07,100,1540,hit,10,1,15.4\r\n"),
            std::string::npos);
}

// --seed draws the intervals' resamples: another seed gives other intervals
// and leaves every other figure as it was, and --seed 0 is the run without
// --seed, byte for byte.
TEST(BacktestCommand, TheSeedDrawsTheIntervalsAndSeed0IsTheDefault) {
  TemporaryFolder folder;
  ASSERT_EQ(run_program(MAKE_SEASON_BINARY,
                        {folder.file("season"), "1", "2015", "--days", "12"})
                .status,
            0);
  // The import takes its inputs first and its output last, so odds.txt has to be added after the
  // season's files.
  std::vector<std::string> import = testing::files_in(folder.file("season/o1"));
  import.push_back(folder.file("odds.txt"));
  ASSERT_EQ(run_program(KESTRAMO_IMPORT_BINARY, import).status, 0);
  ASSERT_EQ(run_program(KESTRAMO_BINARY, {"--quiet", folder.file("odds.txt"),
                                          folder.file("report.txt")})
                .status,
            0);
  const std::vector<std::string> hr =
      testing::files_in(folder.file("season/hr"));
  struct Settled {
    std::string text;
    std::string summary;
  };
  // Runs one settlement with the given seed arguments. The name goes into both output files, so
  // the three runs do not collide with each other's outputs. Options come first, then the report,
  // the HR files and the text output last.
  const auto settle = [&](const std::string& name,
                          const std::vector<std::string>& seed) {
    std::vector<std::string> arguments = {"--resamples", "200", "--summary-csv",
                                          folder.file(name + ".csv")};
    arguments.insert(arguments.end(), seed.begin(), seed.end());
    arguments.push_back(folder.file("report.txt"));
    arguments.insert(arguments.end(), hr.begin(), hr.end());
    arguments.push_back(folder.file(name + ".txt"));
    const auto settled = run_program(KESTRAMO_BACKTEST_BINARY, arguments);
    EXPECT_EQ(settled.status, 0) << name << ": " << settled.errors;
    return Settled{read_file(folder.file(name + ".txt")),
                   read_file(folder.file(name + ".csv"))};
  };
  // The three runs differ in the seed arguments alone, so any difference between their outputs
  // comes from the seed.
  const Settled without = settle("without", {});
  const Settled zero = settle("zero", {"--seed", "0"});
  const Settled seven = settle("seven", {"--seed", "7"});
  // Compared whole, not printed: the outputs are long.
  EXPECT_TRUE(zero.text == without.text);
  EXPECT_TRUE(zero.summary == without.summary);

  // The summary's interval columns, by their names in its header.
  const std::string header =
      without.summary.substr(0, without.summary.find('\n'));
  std::vector<std::string> names;
  // Splits the header at its commas. The minimum turns "not found" into the end of the line, and
  // at then moves past the size and ends the loop. For "a,b" at goes 0, 2, 4 and the names are a
  // and b.
  for (std::size_t at = 0; at <= header.size();) {
    const std::size_t comma = std::min(header.find(',', at), header.size());
    names.push_back(header.substr(at, comma - at));
    at = comma + 1;
  }
  // Gives names.size() for a name that is not in the header. The check on high below turns that
  // into a test failure before any row is indexed with it.
  const auto column = [&](const char* name) {
    return static_cast<std::size_t>(
        std::find(names.begin(), names.end(), name) - names.begin());
  };
  const std::size_t low = column("return_rate_low");
  const std::size_t high = column("return_rate_high");
  ASSERT_LT(high, names.size());
  const auto rows = testing::csv_rows(without.summary);
  const auto seven_rows = testing::csv_rows(seven.summary);
  ASSERT_EQ(seven_rows.size(), rows.size());
  int totals = 0;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    // Needed before the cells are compared by the same index in both runs.
    ASSERT_EQ(seven_rows[row].size(), rows[row].size()) << row;
    const std::string name =
        rows[row][0] + " " + rows[row][1] + " " + rows[row][2];
    for (std::size_t cell = 0; cell < rows[row].size(); ++cell) {
      // The two interval ends may differ with the seed. The remaining cells, returns and rates
      // among them, must be the same text.
      if (cell == low || cell == high) continue;
      EXPECT_EQ(seven_rows[row][cell], rows[row][cell])
          << name << " " << names[cell];
    }
    // A group of a few days may keep its ends (few distinct resamples, one
    // decimal); the season's totals, over all twelve days, do not.
    if (rows[row][0] != "total") continue;
    // Counted so that the test cannot pass by finding no total row, in which case the checks below
    // would never run.
    ++totals;
    // An empty cell would mean that no interval was worked out, and two runs without one would
    // show nothing about the seed.
    ASSERT_FALSE(rows[row][low].empty()) << name;
    // One end that moves is enough, since the other may round to the same decimal.
    EXPECT_TRUE(seven_rows[row][low] != rows[row][low] ||
                seven_rows[row][high] != rows[row][high])
        << name << " " << rows[row][low] << "-" << rows[row][high];
  }
  // 単勝, 複勝 and 馬連, the types bought by default.
  EXPECT_EQ(totals, 3);
}

TEST(BacktestCommand, AFailedRunLeavesNeitherOutput) {
  TemporaryFolder folder;
  write_inputs(folder);
  // Stands in for the report that kestramo would write, and fails at its first line, where the
  // banner is due.
  write_file(folder.file("report.txt"), "not a report\r\n");
  const auto failed =
      run_program(KESTRAMO_BACKTEST_BINARY,
                  {"--csv", folder.file("bets.csv"), folder.file("report.txt"),
                   folder.file("hr.txt"), folder.file("backtest.txt")});
  EXPECT_EQ(failed.status, 1);
  // The CSV and the text output stand or fall together: after status 1 neither is left, not even
  // as an empty file.
  EXPECT_FALSE(std::filesystem::exists(folder.file("bets.csv")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("backtest.txt")));
}

TEST(BacktestCommand, NeverTouchesAnExistingOutputOrTakesOtherArguments) {
  TemporaryFolder folder;
  write_inputs(folder);
  // Not a valid report either, but the runs below are refused over their arguments, existing
  // outputs or HR file, and it is those messages that are checked.
  write_file(folder.file("report.txt"), "r\r\n");
  write_file(folder.file("kept.txt"), "keep\n");
  const auto output_exists =
      run_program(KESTRAMO_BACKTEST_BINARY,
                  {folder.file("report.txt"), folder.file("hr.txt"),
                   folder.file("kept.txt")});
  EXPECT_EQ(output_exists.status, 1);
  EXPECT_NE(
      output_exists.errors.find(sjis("ゾルテア: " + folder.file("kept.txt") +
                                     ": 指定された出力ﾌｧｲﾙは既に存在します。")),
      std::string::npos);
  const auto csv_exists =
      run_program(KESTRAMO_BACKTEST_BINARY,
                  {"--csv", folder.file("kept.txt"), folder.file("report.txt"),
                   folder.file("hr.txt"), folder.file("new.txt")});
  // The CSV file has a message of its own, so the user can tell which of the two outputs is in the
  // way.
  EXPECT_EQ(csv_exists.status, 1);
  EXPECT_NE(
      csv_exists.errors.find(sjis("ゾルテア: " + folder.file("kept.txt") +
                                  ": 指定されたCSVﾌｧｲﾙは既に存在します。")),
      std::string::npos);
  // A refusal over the CSV must not leave the other output behind, and the existing file keeps its
  // content.
  EXPECT_FALSE(std::filesystem::exists(folder.file("new.txt")));
  EXPECT_EQ(read_file(folder.file("kept.txt")), "keep\n");
  const auto missing =
      run_program(KESTRAMO_BACKTEST_BINARY,
                  {folder.file("report.txt"), folder.file("none.txt"),
                   folder.file("new.txt")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.errors.find(sjis("指定されたHRﾌｧｲﾙは存在しません。")),
            std::string::npos);
  // The first call lacks an output file. In the second, --csv takes report.txt as its value, which
  // leaves two files where three are needed. The vector is built in the loop header and lives
  // until the loop ends, so the references into it stay valid.
  for (const auto& [wrong, message] :
       std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{folder.file("report.txt"), folder.file("hr.txt")},
            "指定ﾊﾟﾗﾒｰﾀが違います。"},
           {{"--csv", folder.file("report.txt"), folder.file("hr.txt"),
             folder.file("new.txt")},
            "指定ﾊﾟﾗﾒｰﾀが違います。"},
           // A mistyped option is no report file.
           {{"--cvs", folder.file("report.txt"), folder.file("hr.txt")},
            "--cvs: 指定されたｵﾌﾟｼｮﾝはありません。--csvのことですか。"}}) {
    const auto result = run_program(KESTRAMO_BACKTEST_BINARY, wrong);
    EXPECT_EQ(result.status, 1);
    // ends_with ties the message to the usage text that follows it and allows nothing after the
    // hint about --help. Changing an option means changing this text as well.
    EXPECT_TRUE(result.errors.ends_with(dos(sjis(
        "ゾルテア: " + message + "\n" +
        "使い方: kestramo-backtest [--csv CSV-FILE] [--summary-csv CSV-FILE] "
        "[--calibration-csv CSV-FILE] "
        "[--stake YEN] [--small-field-pairs quinella|not-sold] "
        "[--refunds leave-out|count] [--pairs-as quinella|wide|both] "
        "[--buy TYPES] [--marks MARKS] [--resamples N] [--seed S] "
        "[--versus OTHER-REPORT] [--replace] REPORT-FILE HR-FILE|FOLDER... "
        "OUTPUT-FILE\n"
        "詳しくは kestramo-backtest --help を見てください。\n"))))
        << result.errors;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.file("new.txt")));
  // An existing but empty HR file gets past the check for existence and is refused for its
  // content. The message names the file, unlike the in-memory run, which has no path to give.
  write_file(folder.file("empty.txt"), "");
  const auto no_records =
      run_program(KESTRAMO_BACKTEST_BINARY,
                  {folder.file("report.txt"), folder.file("empty.txt"),
                   folder.file("new.txt")});
  EXPECT_EQ(no_records.status, 1);
  EXPECT_TRUE(
      no_records.errors.ends_with(sjis("ゾルテア: " + folder.file("empty.txt") +
                                       ": HRﾚｺｰﾄﾞが1件もありません。\r\n")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("new.txt")));
  // Help is a successful run and goes to standard output, whereas the usage text after a wrong
  // argument goes to the error stream with status 1.
  const auto help = run_program(KESTRAMO_BACKTEST_BINARY, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("REPORT-FILE HR-FILE|FOLDER... OUTPUT-FILE"),
            std::string::npos);
}

}  // namespace
}  // namespace zoltea
