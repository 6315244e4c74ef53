// No silent success: inputs that would give a page or a table of nothing,
// or figures of nothing, are failures that say why and leave no output;
// a report saved in another encoding is named for what it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/shift_jis.h"
#include "support/command_runner.h"
#include "support/expected_report.h"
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

// Finds the text between the last two line ends. For "a\r\nbc\r\n", end is 5 and start is 1, so
// substr(3, 2) gives "bc". The text must end with CRLF and hold an earlier line, as start is the
// end of that earlier line.
std::string last_line(const std::string& errors) {
  const std::size_t end = errors.rfind("\r\n");
  const std::size_t start = errors.rfind("\r\n", end - 1);
  return errors.substr(start + 2, end - start - 2);
}

// The Nakayama race's odds file, and its result on another day.
void write_nakayama(const TemporaryFolder& folder) {
  // The block's header carries the date 2026/12/20, which the split test relies on: it is this
  // season's one and only day.
  write_file(folder.file("odds.txt"),
             testing::race_block("第3回中山8日 11R  2026/12/20",
                                 testing::nakayama_eleventh()));
  write_file(folder.file("hr.txt"), testing::nakayama_hr_line());
  std::string other = testing::nakayama_hr_line();
  // Four bytes take the place of four, so every later field of the record keeps its offset and
  // only the date stops matching the race.
  other.replace(15, 4, "1219");  // the month and day of the record
  write_file(folder.file("other-hr.txt"), other);
  // The report is made by running the program on odds.txt, so callers get a report and odds that
  // agree. ASSERT in a helper returns from the helper alone; the calling test would go on after a
  // failure here.
  ASSERT_EQ(testing::run_kestramo(
                {folder.file("odds.txt"), folder.file("report.txt")})
                .status,
            0);
}

// Both programs get records that can be read but match no race. The page looks races up from the
// report and the sweep from the odds file, so each has its own wording, and the sweep puts the
// path in front.
TEST(SilentSuccess, ResultsOfOtherRacesAreAFailureForThePageAndTheSweep) {
  TemporaryFolder folder;
  write_nakayama(folder);
  const auto viewed =
      run_program(KESTRAMO_VIEW_BINARY,
                  {"--results", folder.file("other-hr.txt"),
                   folder.file("report.txt"), folder.file("page.html")});
  EXPECT_EQ(viewed.status, 1);
  EXPECT_EQ(last_line(viewed.errors),
            sjis("ゾルテア: ﾚﾎﾟｰﾄのどのﾚｰｽにも払戻ﾃﾞｰﾀがありません。"));
  EXPECT_FALSE(std::filesystem::exists(folder.file("page.html")));
  const auto swept =
      run_program(KESTRAMO_SWEEP_BINARY,
                  {"--csv", folder.file("sweep.csv"), folder.file("odds.txt"),
                   folder.file("other-hr.txt"), folder.file("sweep.txt")});
  EXPECT_EQ(swept.status, 1);
  EXPECT_EQ(last_line(swept.errors),
            sjis("ゾルテア: " + folder.file("odds.txt") +
                 ": ｵｯｽﾞﾌｧｲﾙのどのﾚｰｽにも払戻ﾃﾞｰﾀがありません。"));
  // Both the text table and the CSV are asked for, so the failure has to leave neither behind.
  EXPECT_FALSE(std::filesystem::exists(folder.file("sweep.txt")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("sweep.csv")));
}

// Missing HR files narrow the figures: the totals of the backtest's text,
// of its summary CSV and of the page say, just above the figures, how many
// of the report's races found no payouts; with every HR file, nothing is
// said and the outputs are as before.
TEST(SilentSuccess, TheTotalsSayHowManyRacesFoundNoPayouts) {
  TemporaryFolder folder;
  const testing::SmallSeason season = testing::small_season();
  // The report of the first `races` races, and the HR records of the first
  // `results` (the first day's 8 races first): a season's report, whose
  // page has a page a day, and a day's, whose page is one.
  struct Case {
    const char* name;
    std::size_t races;
    std::size_t results;
  };
  const Case cases[] = {
      {"season-first-day", 24, 8}, {"day-five-races", 8, 5}, {"all", 24, 24}};
  for (const Case& row : cases) {
    const std::string name = row.name;
    write_file(
        folder.file(name + "-report.txt"),
        testing::report_of(std::vector<testing::ReportSectionSpec>(
            season.sections.begin(),
            season.sections.begin() + static_cast<std::ptrdiff_t>(row.races))));
    std::string hr;
    for (std::size_t at = 0, line = 0; line < row.results; ++line) {
      const std::size_t end = season.hr.find("\r\n", at) + 2;
      hr += season.hr.substr(at, end - at);
      at = end;
    }
    write_file(folder.file(name + "-hr.txt"), hr);
    const auto settled = run_program(
        KESTRAMO_BACKTEST_BINARY,
        {"--summary-csv", folder.file(name + ".csv"),
         folder.file(name + "-report.txt"), folder.file(name + "-hr.txt"),
         folder.file(name + ".txt")});
    ASSERT_EQ(settled.status, 0) << settled.errors;
    const auto viewed = run_program(
        KESTRAMO_VIEW_BINARY,
        {"--results", folder.file(name + "-hr.txt"),
         folder.file(name + "-report.txt"), folder.file(name + ".html")});
    ASSERT_EQ(viewed.status, 0) << viewed.errors;

    // The line after the text's title, the CSV's row after its header, and
    // what the page has between its title and its table.
    const std::string text = read_file(folder.file(name + ".txt"));
    const std::string text_title = sjis("【集計】\r\n");
    const std::size_t title = text.find(text_title);
    ASSERT_NE(title, std::string::npos) << name;
    const std::size_t note = title + text_title.size();
    const std::string after_title =
        text.substr(note, text.find("\r\n", note) - note);
    const std::string csv = read_file(folder.file(name + ".csv"));
    const std::size_t second = csv.find("\r\n") + 2;
    const std::string csv_row =
        csv.substr(second, csv.find("\r\n", second) - second);
    const std::string page = read_file(folder.file(name + ".html"));
    const std::string page_title = "<h2>集計</h2>";
    const std::size_t totals = page.find(page_title);
    ASSERT_NE(totals, std::string::npos) << name;
    const std::size_t notes = totals + page_title.size();
    const std::string before_table = page.substr(
        notes, page.find("<div class=\"scroll\"><table>", notes) - notes);

    const std::string races = std::to_string(row.races);
    const std::string missing = std::to_string(row.races - row.results);
    if (row.results < row.races) {
      EXPECT_TRUE(viewed.errors.ends_with(
          sjis(" " + missing + "レースは払戻ﾃﾞｰﾀがありません。\r\n")))
          << viewed.errors;
      EXPECT_EQ(after_title,
                sjis("※ ﾚﾎﾟｰﾄの" + races + "ﾚｰｽのうち" + missing +
                     "ﾚｰｽは払戻ﾃﾞｰﾀがないため、集計に入っていません。"))
          << name;
      EXPECT_EQ(csv_row, "no_payouts,,," + missing + ",,,,,,,,,,,,,,") << name;
      EXPECT_TRUE(before_table.ends_with(
          "<p class=\"note\">レポートの" + races + "レースのうち" + missing +
          "レースは払戻データがないため、集計に入っていません。</p>\r\n"))
          << name << " " << before_table;
    } else {
      EXPECT_EQ(viewed.errors.find(sjis("払戻ﾃﾞｰﾀがありません")),
                std::string::npos);
      EXPECT_TRUE(after_title.starts_with(sjis("券種"))) << after_title;
      EXPECT_TRUE(csv_row.starts_with("total,")) << csv_row;
      EXPECT_EQ(before_table.find("払戻データ"), std::string::npos)
          << before_table;
    }
    // The CSV's row has the header's cells.
    const auto cells = [](std::string_view line) {
      return std::count(line.begin(), line.end(), ',');
    };
    EXPECT_EQ(cells(csv_row), cells(csv.substr(0, csv.find("\r\n")))) << name;
  }
}

// The results here do match the race, so what fails is the split itself and not the search for
// payouts.
TEST(SilentSuccess, ASplitWithoutRacesOnBothSidesIsAFailure) {
  TemporaryFolder folder;
  write_nakayama(folder);
  struct Row {
    std::vector<std::string> options;
    std::string message;  // UTF-8
  };
  // With one race on 2026-12-20, a split at that day puts it on the choosing side, as the day
  // itself is included, and leaves nothing to try. A split at the 19th leaves nothing to choose
  // from. The second row also shows that a date given without dashes is named with them.
  const Row rows[] = {
      {{"--train-until", "2026-12-20"},
       "--train-until 2026-12-20: "
       "その日より後のﾚｰｽがないため、試すﾚｰｽがありません。"},
      {{"--train-until", "20261219"},
       "--train-until 2026-12-19: "
       "その日までのﾚｰｽがないため、選ぶﾚｰｽがありません。"},
      {{"--walk-forward", "year"},
       "--walk-forward year: 日付のあるﾚｰｽが1年分しかないため、前の年で選んで"
       "試すことができません。"},
      {{"--walk-forward", "month"},
       "--walk-forward month: 日付のあるﾚｰｽが1か月分しかないため、前の月で"
       "選んで試すことができません。"},
  };
  for (const Row& row : rows) {
    std::vector<std::string> arguments = row.options;
    arguments.insert(
        arguments.end(),
        {"--csv", folder.file("sweep.csv"), folder.file("odds.txt"),
         folder.file("hr.txt"), folder.file("sweep.txt")});
    const auto swept = run_program(KESTRAMO_SWEEP_BINARY, arguments);
    EXPECT_EQ(swept.status, 1) << row.message;
    EXPECT_EQ(last_line(swept.errors), sjis("ゾルテア: " + row.message));
    EXPECT_FALSE(std::filesystem::exists(folder.file("sweep.txt")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("sweep.csv")));
  }
}

TEST(SilentSuccess, AReportSavedAsUtf8IsNamedForWhatItIs) {
  TemporaryFolder folder;
  write_nakayama(folder);
  // Only the encoding differs from a report the programs accept, so the message can come from
  // nothing else.
  write_file(folder.file("utf8.txt"),
             utf8_from_shift_jis(read_file(folder.file("report.txt"))));
  const std::string expected =
      sjis("ゾルテア: " + folder.file("utf8.txt") +
           ": ﾚﾎﾟｰﾄがShift_JISではありません。UTF-8で保存されたﾚﾎﾟｰﾄのようです"
           "(iconv -f UTF-8 -t CP932で戻せます)。");
  const auto settled = run_program(
      KESTRAMO_BACKTEST_BINARY,
      {folder.file("utf8.txt"), folder.file("hr.txt"), folder.file("out.txt")});
  EXPECT_EQ(settled.status, 1);
  EXPECT_EQ(last_line(settled.errors), expected);
  // No results are given here: the page names the encoding in the same words even when it has
  // nothing to settle.
  const auto viewed = run_program(
      KESTRAMO_VIEW_BINARY, {folder.file("utf8.txt"), folder.file("p.html")});
  EXPECT_EQ(viewed.status, 1);
  EXPECT_EQ(last_line(viewed.errors), expected);
}

// What is given in place of an odds file, where the likeliest slip is to
// forget the import: each named for what it looks like, its report of no
// race taken away, status 1; the sweep refuses it the same way. A file that
// merely holds no race, or a kestramo report, is read as odds as ever.
TEST(SilentSuccess, AFileThatIsNoOddsFileIsNamedForWhatItIs) {
  TemporaryFolder folder;
  write_file(folder.file("hr.txt"), testing::nakayama_hr_line());
  struct Row {
    const char* name;
    std::string bytes;
    const char* looks;  // UTF-8, after ｵｯｽﾞﾌｧｲﾙにﾚｰｽがありません。
  };
  const Row rows[] = {
      {"O1 records", testing::nakayama_o1_line() + testing::nakayama_o1_line(),
       "JV-DataのO1ﾚｺｰﾄﾞのﾌｧｲﾙのようです。kestramo-importでｵｯｽﾞﾌｧｲﾙに"
       "してください。"},
      {"HR records", testing::nakayama_hr_line(),
       "JV-DataのHRﾚｺｰﾄﾞ(払戻)のﾌｧｲﾙのようです。ｵｯｽﾞﾌｧｲﾙはO1ﾚｺｰﾄﾞから"
       "kestramo-importで作ります。"},
      {"an odds table",
       "date,racecourse,race_no,horse_no,win_odds,place_odds\n"
       "2024-05-02,東京,1,1,5.0,1.5\n",
       "ｵｯｽﾞの表(CSV)のようです。kestramo-importでｵｯｽﾞﾌｧｲﾙにしてください。"},
      {"an odds file saved as UTF-8", read_file(SAMPLE_ODDS_UTF8),
       "UTF-8で保存されたｵｯｽﾞﾌｧｲﾙのようです。iconv -f UTF-8 -t CP932で"
       "Shift_JISに戻してください。"},
  };
  for (const Row& row : rows) {
    write_file(folder.file("odds.txt"), row.bytes);
    // Kept in UTF-8 so that it can be cut and joined below; sjis converts the finished text.
    const std::string message =
        std::string("ゾルテア: ｵｯｽﾞﾌｧｲﾙにﾚｰｽがありません。") + row.looks;
    const auto screened = testing::run_kestramo(
        {folder.file("odds.txt"), folder.file("report.txt")});
    EXPECT_EQ(screened.status, 1) << row.name;
    // The whole error output is compared, not its last line alone: the banner and the summary of 0
    // races still come before the message.
    EXPECT_EQ(screened.errors,
              testing::dos(sjis(testing::banner_utf8() +
                                testing::summary_utf8(0) + message + "\n")))
        << row.name;
    EXPECT_FALSE(std::filesystem::exists(folder.file("report.txt")))
        << row.name;
    const auto swept = run_program(
        KESTRAMO_SWEEP_BINARY,
        {folder.file("odds.txt"), folder.file("hr.txt"), folder.file("s.txt")});
    EXPECT_EQ(swept.status, 1) << row.name;
    // The sweep puts the path between the program's name and the message. The name with its colon
    // and space is 14 bytes in UTF-8, and substr drops exactly those before the path is put in.
    EXPECT_EQ(last_line(swept.errors),
              sjis("ゾルテア: " + folder.file("odds.txt") + ": " +
                   message.substr(std::string("ゾルテア: ").size())))
        << row.name;
    EXPECT_FALSE(std::filesystem::exists(folder.file("s.txt"))) << row.name;
  }
  // Nothing to say of these: no race, and nothing else either.
  write_nakayama(folder);
  // The call above has put a real odds file back and made the report that is the third case.
  for (const std::string& bytes :
       {std::string(), std::string("a line\r\nand another\r\n"),
        read_file(folder.file("report.txt"))}) {
    write_file(folder.file("plain.txt"), bytes);
    // One name serves all three cases, so the last output has to go first, or the check below
    // could pass on an old file. Removing a file that isn't there is no error.
    std::filesystem::remove(testing::utf8_path(folder.file("out.txt")));
    const auto screened = testing::run_kestramo(
        {folder.file("plain.txt"), folder.file("out.txt")});
    EXPECT_EQ(screened.status, 0) << bytes.size();
    EXPECT_TRUE(std::filesystem::exists(folder.file("out.txt")));
  }
}

// A value an option does not take names the option, the value and what it
// takes, before any file is touched: each settling option in each program
// that takes it.
TEST(SilentSuccess, AWrongValueSaysWhatTheOptionTakes) {
  TemporaryFolder folder;
  write_nakayama(folder);
  struct WrongValue {
    const char* option;
    const char* value;
    const char* takes;  // UTF-8
  };
  const WrongValue wrong_values[] = {
      {"--stake", "150", "100円単位で、1,000,000円までです。"},
      {"--small-field-pairs", "bracket", "quinellaかnot-soldです。"},
      {"--refunds", "keep", "leave-outかcountです。"},
      {"--pairs-as", "trio", "quinella、wide、bothのどれかです。"},
      {"--buy", "exacta",
       "win、place、quinella、bracket_quinella、wideをコンマで区切ります。"},
      {"--marks", "4", "◎○▲または1、2、3です。"},
      {"--resamples", "100001", "0(区間なし)か、100から100000までの整数です。"},
      {"--resamples", "1", "0(区間なし)か、100から100000までの整数です。"},
      {"--resamples", "99", "0(区間なし)か、100から100000までの整数です。"},
      {"--seed", "18446744073709551616",
       "0から18446744073709551615までの整数です。"},
  };
  struct Program {
    const char* binary;
    std::vector<std::string> inputs;  // after the options, before the output
    std::set<std::string> takes;      // the options of wrong_values it takes
  };
  const std::set<std::string> settling = {"--small-field-pairs", "--refunds",
                                          "--pairs-as", "--resamples",
                                          "--seed"};
  std::set<std::string> backtest = settling, view = settling, sweep = settling;
  backtest.insert({"--stake", "--buy", "--marks"});
  view.insert({"--buy", "--marks"});
  sweep.insert("--stake");
  const Program programs[] = {
      {KESTRAMO_BACKTEST_BINARY,
       {folder.file("report.txt"), folder.file("hr.txt")},
       backtest},
      {KESTRAMO_VIEW_BINARY, {folder.file("report.txt")}, view},
      {KESTRAMO_SWEEP_BINARY,
       {folder.file("odds.txt"), folder.file("hr.txt")},
       sweep},
  };
  for (const Program& program : programs) {
    for (const WrongValue& row : wrong_values) {
      if (!program.takes.contains(row.option)) continue;
      std::vector<std::string> arguments = {row.option, row.value};
      arguments.insert(arguments.end(), program.inputs.begin(),
                       program.inputs.end());
      arguments.push_back(folder.file("out.txt"));
      const auto result = run_program(program.binary, arguments);
      const std::string name =
          std::string(program.binary) + " " + row.option + " " + row.value;
      EXPECT_EQ(result.status, 1) << name;
      EXPECT_EQ(last_line(result.errors),
                sjis(std::string("ゾルテア: ") + row.option + " " + row.value +
                     ": 指定された値が正しくありません。" + row.takes))
          << name;
      EXPECT_FALSE(std::filesystem::exists(folder.file("out.txt"))) << name;
    }
    // The fewest resamples that are taken.
    std::vector<std::string> arguments = {"--resamples", "100"};
    arguments.insert(arguments.end(), program.inputs.begin(),
                     program.inputs.end());
    arguments.push_back(folder.file("out.txt"));
    EXPECT_EQ(run_program(program.binary, arguments).status, 0)
        << program.binary;
    std::filesystem::remove_all(testing::utf8_path(folder.file("out.txt")));
  }
}

}  // namespace
}  // namespace zoltea
