// The family's command lines as a new user types them, in a season's folder
// with paths relative to it: options among and after the files, a folder for
// the HR files, a mistyped option, a wrong value; each row the answer a user
// expects, its error stream and exit status byte for byte, and where the line
// is the same run in another form, the same outputs as that form gives.
// kestramo keeps its own command line: options before its two files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/sjis.h"
#include "support/command_runner.h"
#include "support/expected_report.h"
#include "support/test_names.h"

namespace zoltea {
namespace {

using testing::banner_utf8;
using testing::dos;
using testing::read_file;
using testing::run_program;
using testing::sjis;
using testing::TemporaryFolder;

// A small season made by make_season, imported, and screened twice:
// final.txt by the method's lines, interim.txt by another index line.
class Season {
 public:
  Season() {
    const auto made = run_program(
        MAKE_SEASON_BINARY, {folder_.file("."), "1", "2015", "--days", "4"});
    if (made.status != 0) throw std::runtime_error(made.errors);
    for (const auto& entry : std::filesystem::directory_iterator(
             testing::utf8_path(folder_.file("hr")))) {
      const std::u8string name = entry.path().filename().u8string();
      hr_files_.push_back("hr/" + std::string(name.begin(), name.end()));
    }
    std::sort(hr_files_.begin(), hr_files_.end());
    std::vector<std::string> import;
    for (const std::string& hr : hr_files_)
      import.push_back(folder_.file("o1/" + hr.substr(3)));
    import.push_back(folder_.file("odds.txt"));
    for (const auto& [program, arguments] :
         std::vector<std::pair<std::string, std::vector<std::string>>>{
             {KESTRAMO_IMPORT_BINARY, import},
             {KESTRAMO_BINARY,
              {folder_.file("odds.txt"), folder_.file("final.txt")}},
             {KESTRAMO_BINARY,
              {"--index-line", "60", folder_.file("odds.txt"),
               folder_.file("interim.txt")}}}) {
      const auto run = run_program(program, arguments);
      if (run.status != 0) throw std::runtime_error(run.errors);
    }
  }

  // A copy of the season in a folder of its own, for one run to write in.
  void copy_to(const TemporaryFolder& copy) const {
    // Entry by entry: Windows' library refuses to copy a folder onto one
    // that is there.
    for (const auto& entry :
         std::filesystem::directory_iterator(folder_.path())) {
      std::filesystem::copy(entry.path(),
                            copy.path() / entry.path().filename(),
                            std::filesystem::copy_options::recursive);
    }
  }
  const std::vector<std::string>& hr_files() const { return hr_files_; }

 private:
  TemporaryFolder folder_;
  std::vector<std::string> hr_files_;  // "hr/yyyymmdd.txt", in name order
};

const Season& season() {
  static const Season made;
  return made;
}

// The arguments with "hr/*" as the shell expands it, and "--results hr/*"
// as one --results per HR file.
std::vector<std::string> expanded(const std::vector<std::string>& arguments) {
  std::vector<std::string> line;
  for (const std::string& argument : arguments) {
    if (argument == "hr/*") {
      line.insert(line.end(), season().hr_files().begin(),
                  season().hr_files().end());
    } else if (argument == "--results hr/*") {
      for (const std::string& hr : season().hr_files())
        line.insert(line.end(), {"--results", hr});
    } else {
      line.push_back(argument);
    }
  }
  return line;
}

// What follows a refused command line: the first line of the program's
// --help and where to read more.
std::string usage_pointer(const std::string& program) {
  const std::string help = run_program(program, {"--help"}).output;
  const std::size_t head = help.find(": ") + 2;
  const std::string name = std::filesystem::path(program).stem().string();
  // The help is written in lines that end in CR LF, as the messages are.
  return "使い方: " + help.substr(head, help.find("\r\n") - head) +
         "\n詳しくは " + name + " --help を見てください。\n";
}

struct GrammarRow {
  const char* name;
  const char* program;
  std::vector<std::string> before;     // run first, in the same folder
  std::vector<std::string> arguments;  // the user's line
  int status;
  // A refused line: its message after the banner (UTF-8); "{usage}" stands
  // for the usage pointer and "{hr2}" for the second HR file.
  std::string message;
  // An accepted one: the same run in the form the programs took before, and
  // the files that both write, each with the other's name for it.
  std::vector<std::string> same_as;
  std::vector<std::pair<std::string, std::string>> outputs;
};

void PrintTo(const GrammarRow& row, std::ostream* out) { *out << row.name; }

std::string replaced(std::string text, const std::string& mark,
                     const std::string& by) {
  const std::size_t at = text.find(mark);
  return at == std::string::npos ? text : text.replace(at, mark.size(), by);
}

class CommandGrammar : public ::testing::TestWithParam<GrammarRow> {};

TEST_P(CommandGrammar, GivesTheAnswerAUserExpects) {
  const GrammarRow& row = GetParam();
  const auto run_in = [&](const TemporaryFolder& folder,
                          const std::vector<std::string>& arguments) {
    season().copy_to(folder);
    testing::CommandOptions options;
    options.working_folder = folder.file(".");
    if (!row.before.empty()) {
      options.program = row.program;
      const auto before = testing::run_kestramo(expanded(row.before), options);
      EXPECT_EQ(before.status, 0) << before.errors;
    }
    options.program = row.program;
    return testing::run_kestramo(expanded(arguments), options);
  };
  TemporaryFolder folder;
  const auto result = run_in(folder, row.arguments);
  EXPECT_EQ(result.status, row.status);
  EXPECT_EQ(result.output, "");
  if (row.same_as.empty()) {
    const std::string message =
        replaced(replaced(row.message, "{usage}", usage_pointer(row.program)),
                 "{hr2}", season().hr_files()[1]);
    EXPECT_EQ(result.errors, dos(sjis(banner_utf8() + message)));
    return;
  }
  TemporaryFolder other;
  const auto expected = run_in(other, row.same_as);
  ASSERT_EQ(expected.status, 0) << expected.errors;
  EXPECT_EQ(result.errors, expected.errors);
  for (const auto& [mine, theirs] : row.outputs) {
    const std::string written = read_file(other.file(theirs));
    EXPECT_NE(written, "") << theirs;
    EXPECT_EQ(read_file(folder.file(mine)), written) << mine;
  }
}

const std::string WRONG_VALUE = ": 指定された値が正しくありません。";
const std::string GRID =
    WRONG_VALUE +
    "FROM:TO:"
    "STEPで、どれも0以上の数、FROMはTO以下、STEPは0より大きい数です。\n";
const std::string DATE = WRONG_VALUE + "YYYY-MM-DDかYYYYMMDDの日付です。\n";
const std::string KESTRAMO_REFUSED = "ゾルテア: 指定ﾊﾟﾗﾒｰﾀが違います。\n";

// clang-format off
const GrammarRow ROWS[] = {
    // kestramo-backtest final.txt hr/*.txt --versus interim.txt vs.txt
    {"backtest: --versus after the files", KESTRAMO_BACKTEST_BINARY, {},
     {"final.txt", "hr/*", "--versus", "interim.txt", "vs.txt"}, 0, "",
     {"--versus", "interim.txt", "final.txt", "hr/*", "vs.txt"}, {{"vs.txt", "vs.txt"}}},
    {"backtest: --replace last", KESTRAMO_BACKTEST_BINARY,
     {"--stake", "200", "final.txt", "hr/*", "backtest.txt"},
     {"final.txt", "hr/*", "backtest.txt", "--replace"}, 0, "",
     {"--replace", "final.txt", "hr/*", "backtest.txt"}, {{"backtest.txt", "backtest.txt"}}},
    {"backtest: --resamples after the output", KESTRAMO_BACKTEST_BINARY, {},
     {"final.txt", "hr/*", "b.txt", "--resamples", "0"}, 0, "",
     {"--resamples", "0", "final.txt", "hr/*", "b.txt"}, {{"b.txt", "b.txt"}}},
    {"backtest: the HR files as their folder", KESTRAMO_BACKTEST_BINARY, {},
     {"final.txt", "hr", "--csv", "bets.csv", "b.txt"}, 0, "",
     {"--csv", "bets.csv", "final.txt", "hr/*", "b.txt"},
     {{"b.txt", "b.txt"}, {"bets.csv", "bets.csv"}}},
    {"backtest: -- ends the options", KESTRAMO_BACKTEST_BINARY, {},
     {"--resamples", "0", "--", "final.txt", "hr/", "b.txt"}, 0, "",
     {"--resamples", "0", "final.txt", "hr/*", "b.txt"}, {{"b.txt", "b.txt"}}},
    {"backtest: values after =", KESTRAMO_BACKTEST_BINARY, {},
     {"--resamples=0", "final.txt", "hr", "--csv=bets.csv", "b.txt"}, 0, "",
     {"--resamples", "0", "--csv", "bets.csv", "final.txt", "hr/*", "b.txt"},
     {{"b.txt", "b.txt"}, {"bets.csv", "bets.csv"}}},
    {"backtest: a flag given a value", KESTRAMO_BACKTEST_BINARY, {},
     {"final.txt", "hr", "b.txt", "--replace=yes"}, 1,
     "ゾルテア: --replace: このｵﾌﾟｼｮﾝは値をとりません。\n{usage}", {}, {}},
    {"backtest: a mistyped option", KESTRAMO_BACKTEST_BINARY, {},
     {"--resample", "100"}, 1,
     "ゾルテア: --resample: 指定されたｵﾌﾟｼｮﾝはありません。--resamplesのことですか。\n{usage}", {}, {}},
    {"backtest: an option far from all", KESTRAMO_BACKTEST_BINARY, {},
     {"final.txt", "hr/*", "b.txt", "--verbose"}, 1,
     "ゾルテア: --verbose: 指定されたｵﾌﾟｼｮﾝはありません。\n{usage}", {}, {}},
    {"backtest: an option without its value", KESTRAMO_BACKTEST_BINARY, {},
     {"final.txt", "hr/*", "b.txt", "--csv"}, 1,
     "ゾルテア: --csv: ｵﾌﾟｼｮﾝの値が指定されていません。\n{usage}", {}, {}},
    {"backtest: an option given twice", KESTRAMO_BACKTEST_BINARY, {},
     {"--seed", "1", "final.txt", "hr/*", "b.txt", "--seed", "2"}, 1,
     "ゾルテア: --seed: このｵﾌﾟｼｮﾝは2回以上指定できません。\n{usage}", {}, {}},
    {"backtest: a folder without HR files", KESTRAMO_BACKTEST_BINARY, {},
     {"final.txt", "o1", "b.txt"}, 1,
     "ゾルテア: o1: ﾌｫﾙﾀﾞにJV-DataのHRﾚｺｰﾄﾞ(払戻)のﾌｧｲﾙがありません。\n", {}, {}},
    {"sweep: --walk-forward week", KESTRAMO_SWEEP_BINARY, {},
     {"odds.txt", "hr/*", "sweep.txt", "--walk-forward", "week"}, 1,
     "ゾルテア: --walk-forward week" + WRONG_VALUE + "yearかmonthです。\n", {}, {}},
    {"sweep: --index-line 30:70", KESTRAMO_SWEEP_BINARY, {},
     {"--index-line", "30:70", "odds.txt", "hr/*", "sweep.txt"}, 1,
     "ゾルテア: --index-line 30:70" + GRID, {}, {}},
    {"sweep: --index-line 70:30:5", KESTRAMO_SWEEP_BINARY, {},
     {"--index-line", "70:30:5", "odds.txt", "hr/*", "sweep.txt"}, 1,
     "ゾルテア: --index-line 70:30:5" + GRID, {}, {}},
    {"sweep: --train-until 2025/06/30", KESTRAMO_SWEEP_BINARY, {},
     {"--train-until", "2025/06/30", "odds.txt", "hr/*", "sweep.txt"}, 1,
     "ゾルテア: --train-until 2025/06/30" + DATE, {}, {}},
    {"sweep: --train-until 2025-13-01", KESTRAMO_SWEEP_BINARY, {},
     {"--train-until", "2025-13-01", "odds.txt", "hr/*", "sweep.txt"}, 1,
     "ゾルテア: --train-until 2025-13-01" + DATE, {}, {}},
    {"sweep: the HR files as their folder, options last", KESTRAMO_SWEEP_BINARY, {},
     {"odds.txt", "hr", "sweep.txt", "--resamples", "0", "--csv", "sweep.csv"}, 0, "",
     {"--resamples", "0", "--csv", "sweep.csv", "odds.txt", "hr/*", "sweep.txt"},
     {{"sweep.txt", "sweep.txt"}, {"sweep.csv", "sweep.csv"}}},
    // kestramo-view --results hr/*.txt report.txt out.html
    {"view: HR files after one --results", KESTRAMO_VIEW_BINARY, {},
     {"--results", "hr/*", "final.txt", "out.html"}, 1,
     "ゾルテア: {hr2}: HRﾌｧｲﾙは--results FOLDERか、ﾌｧｲﾙごとの--results HR-FILEで指定してください。\n{usage}", {}, {}},
    {"view: --results with a folder", KESTRAMO_VIEW_BINARY, {},
     {"--results", "hr", "final.txt", "out.html", "--resamples", "0"}, 0, "",
     {"--resamples", "0", "--results hr/*", "final.txt", "out.html"}, {{"out.html", "out.html"}}},
    {"view: one --results per file after the files", KESTRAMO_VIEW_BINARY, {},
     {"final.txt", "out.html", "--results hr/*", "--resamples", "0"}, 0, "",
     {"--resamples", "0", "--results hr/*", "final.txt", "out.html"}, {{"out.html", "out.html"}}},
    {"view: three files, none of them HR", KESTRAMO_VIEW_BINARY, {},
     {"final.txt", "interim.txt", "out.html"}, 1,
     "ゾルテア: 指定ﾊﾟﾗﾒｰﾀが違います。\n{usage}", {}, {}},
    {"import: a mistyped option after the files", KESTRAMO_IMPORT_BINARY, {},
     {"o1/", "new.txt", "--snapshots", "final"}, 1,
     "ゾルテア: --snapshots: 指定されたｵﾌﾟｼｮﾝはありません。--snapshotのことですか。\n{usage}", {}, {}},
    // kestramo keeps its own line, options before its two files.
    {"kestramo: an option after the odds file names the report", KESTRAMO_BINARY, {},
     {"odds.txt", "--quiet"}, 0, "",
     {"odds.txt", "report.txt"}, {{"--quiet", "report.txt"}}},
    {"kestramo: -- after a file is a file", KESTRAMO_BINARY, {},
     {"odds.txt", "--"}, 0, "",
     {"odds.txt", "report.txt"}, {{"--", "report.txt"}}},
    {"kestramo: a mistyped option", KESTRAMO_BINARY, {},
     {"--quite", "odds.txt", "report.txt"}, 1, KESTRAMO_REFUSED, {}, {}},
    {"kestramo: a mistyped option alone", KESTRAMO_BINARY, {},
     {"--quite"}, 1, KESTRAMO_REFUSED, {}, {}},
    {"kestramo: an option after both files is a third file", KESTRAMO_BINARY, {},
     {"odds.txt", "report.txt", "--quiet"}, 1, KESTRAMO_REFUSED, {}, {}},
    {"kestramo: no value after =", KESTRAMO_BINARY, {},
     {"--index-line=40", "odds.txt", "report.txt"}, 1, KESTRAMO_REFUSED, {}, {}},
    {"kestramo: an option without its value", KESTRAMO_BINARY, {},
     {"--index-line"}, 1, KESTRAMO_REFUSED, {}, {}},
    {"kestramo: an option given twice", KESTRAMO_BINARY, {},
     {"--quiet", "--quiet", "odds.txt", "report.txt"}, 1, KESTRAMO_REFUSED, {}, {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(NewUser, CommandGrammar, ::testing::ValuesIn(ROWS),
                         testing::RowName());

}  // namespace
}  // namespace zoltea
