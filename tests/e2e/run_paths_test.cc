// The paths of a run, on the real binaries: an input that is there but
// cannot be opened, outputs that share a path or fall on an input, and
// --replace, by which an output takes the place of the file at its path
// once the run has succeeded, and never otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "support/command_runner.h"
#include "support/expected_report.h"
#include "support/nakayama_race.h"
#include "support/season_files.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::dos;
using testing::read_file;
using testing::run_program;
using testing::sjis;
using testing::TemporaryFolder;
using testing::write_file;

// The error stream's banner, as every run writes it first.
std::string banner() { return dos(sjis(testing::banner_utf8())); }

// The Nakayama race as the programs' inputs: its O1 record, its odds file,
// kestramo's report of it, and its HR record.
void write_inputs(const TemporaryFolder& folder) {
  write_file(folder.file("o1.txt"), testing::nakayama_o1_line());
  ASSERT_EQ(run_program(KESTRAMO_IMPORT_BINARY,
                        {folder.file("o1.txt"), folder.file("odds.txt")})
                .status,
            0);
  ASSERT_EQ(testing::run_kestramo(
                {folder.file("odds.txt"), folder.file("report.txt")})
                .status,
            0);
  write_file(folder.file("hr.txt"), testing::nakayama_hr_line());
}

// The names in a folder, for what a run has left there.
std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::string& path : testing::files_in(folder))
    names.push_back(path.substr(path.find_last_of("/\\") + 1));
  return names;
}

// A run that is refused: what it says after the banner.
struct RefusedRun {
  const char* name;
  const char* program;
  std::vector<std::string> arguments;
  std::string message;
};

// The run fails with its message, writes nothing to standard output and
// leaves the folder's names as `before`.
void expect_refused(const RefusedRun& row, const TemporaryFolder& folder,
                    const std::vector<std::string>& before) {
  const auto result = run_program(row.program, row.arguments);
  EXPECT_EQ(result.status, 1) << row.name;
  EXPECT_EQ(result.errors, banner() + row.message) << row.name;
  EXPECT_EQ(result.output, "") << row.name;
  EXPECT_EQ(names_in(folder.file("")), before) << row.name;
}

TEST(RunPaths, AnInputThatIsThereButCannotBeOpenedIsNotCalledMissing) {
#ifdef _WIN32
  GTEST_SKIP() << "no path through a file that fails otherwise than ENOENT";
#else
  TemporaryFolder folder;
  write_inputs(folder);
  // A path through a file, as if it were a folder: ENOTDIR.
  const std::string through = folder.file("hr.txt") + "/hr.txt";
  const std::string missing = folder.file("none.txt");
  const std::string not_a_folder =
      " (" + std::to_string(ENOTDIR) + "; Not a directory)\r\n";
  const std::string no_file =
      " (" + std::to_string(ENOENT) + "; No such file or directory)\r\n";
  const RefusedRun cases[] = {
      {"the import's input",
       KESTRAMO_IMPORT_BINARY,
       {through, folder.file("new.txt")},
       "KESTRAMO: " + through + sjis(": 指定された入力ﾌｧｲﾙを開けません。") +
           not_a_folder},
      {"the backtest's report",
       KESTRAMO_BACKTEST_BINARY,
       {through, folder.file("hr.txt"), folder.file("new.txt")},
       "KESTRAMO: " + through + sjis(": 指定されたﾚﾎﾟｰﾄﾌｧｲﾙを開けません。") +
           not_a_folder},
      {"the backtest's second HR file",
       KESTRAMO_BACKTEST_BINARY,
       {folder.file("report.txt"), folder.file("hr.txt"), through,
        folder.file("new.txt")},
       "KESTRAMO: " + through + sjis(": 指定されたHRﾌｧｲﾙを開けません。") +
           not_a_folder},
      {"the view's HR file",
       KESTRAMO_VIEW_BINARY,
       {"--results", through, folder.file("report.txt"),
        folder.file("new.html")},
       "KESTRAMO: " + through + sjis(": 指定されたHRﾌｧｲﾙを開けません。") +
           not_a_folder},
      {"the sweep's odds file",
       KESTRAMO_SWEEP_BINARY,
       {through, folder.file("hr.txt"), folder.file("new.txt")},
       sjis("ゾルテア:      1通りの基準を試します。\r\nKESTRAMO: ") + through +
           sjis(": 指定されたｵｯｽﾞﾌｧｲﾙを開けません。") + not_a_folder},
      {"a missing HR file, as before",
       KESTRAMO_BACKTEST_BINARY,
       {folder.file("report.txt"), missing, folder.file("new.txt")},
       "KESTRAMO: " + missing + sjis(": 指定されたHRﾌｧｲﾙは存在しません。") +
           no_file},
      {"kestramo's own message, whatever the error",
       KESTRAMO_BINARY,
       {through, folder.file("new.txt")},
       sjis("KESTRAMO: 指定されたｵｯｽﾞﾌｧｲﾙは存在しません。") + not_a_folder},
  };
  const std::vector<std::string> before = names_in(folder.file(""));
  for (const RefusedRun& row : cases) expect_refused(row, folder, before);
#endif
}

// Two outputs on one path, or an output on an input's path: said before any
// file is touched, whether the outputs may replace files or not.
TEST(RunPaths, OutputsOnOnePathOrOnAnInputAreRefusedBeforeAnythingIsTouched) {
  TemporaryFolder folder;
  write_inputs(folder);
  const std::vector<std::string> before = names_in(folder.file(""));
  const std::string report = folder.file("report.txt");
  const std::string hr = folder.file("hr.txt");
  const std::string csv = folder.file("bets.csv");
  const std::string out = folder.file("out.txt");
  const std::string shared =
      sjis(": 同じﾌｧｲﾙが2つの出力に指定されています。\r\n");
  const std::string input = sjis(": 入力ﾌｧｲﾙが出力に指定されています。\r\n");
  const RefusedRun cases[] = {
      {"--csv and --summary-csv",
       KESTRAMO_BACKTEST_BINARY,
       {"--csv", csv, "--summary-csv", csv, report, hr, out},
       sjis("ゾルテア: ") + csv + shared},
      {"--calibration-csv and --summary-csv",
       KESTRAMO_BACKTEST_BINARY,
       {"--summary-csv", csv, "--calibration-csv", csv, report, hr, out},
       sjis("ゾルテア: ") + csv + shared},
      {"--csv and the output",
       KESTRAMO_BACKTEST_BINARY,
       {"--csv", out, report, hr, out},
       sjis("ゾルテア: ") + out + shared},
      {"one folder and one name, written two ways",
       KESTRAMO_SWEEP_BINARY,
       {"--csv", folder.file("./out.txt"), folder.file("odds.txt"), hr, out},
       sjis("ゾルテア: ") + out + shared},
      {"both on standard output",
       KESTRAMO_BACKTEST_BINARY,
       {"--summary-csv", "-", report, hr, "-"},
       sjis("ゾルテア: -") + shared},
      {"the import's output on its input",
       KESTRAMO_IMPORT_BINARY,
       {folder.file("o1.txt"), folder.file("o1.txt")},
       sjis("ゾルテア: ") + folder.file("o1.txt") + input},
      {"the backtest's output on an HR file",
       KESTRAMO_BACKTEST_BINARY,
       {report, hr, hr},
       sjis("ゾルテア: ") + hr + input},
      {"the view's page on an HR file, with --replace",
       KESTRAMO_VIEW_BINARY,
       {"--replace", "--results", hr, report, hr},
       sjis("ゾルテア: ") + hr + input},
      {"the view's page on its CSV",
       KESTRAMO_VIEW_BINARY,
       {"--sweep", csv, csv},
       sjis("ゾルテア: ") + csv + input},
  };
  for (const RefusedRun& row : cases) {
    expect_refused(row, folder, before);
    EXPECT_EQ(read_file(hr), testing::nakayama_hr_line()) << row.name;
  }
}

// With --replace, each output of a run takes the place of an old output of
// its kind at its path, and only once the run has succeeded: a failed run
// leaves every old output as it was, a successful one leaves what a run on
// new paths writes, and neither leaves anything else in the folder.
TEST(RunPaths, ReplaceTakesTheOldFilesPlaceOnlyOnceTheRunHasSucceeded) {
  TemporaryFolder folder;
  write_inputs(folder);
  write_file(folder.file("broken-odds.txt"),
             read_file(folder.file("odds.txt")).substr(0, 300));
  write_file(folder.file("broken-o1.txt"),
             testing::nakayama_o1_line().substr(0, 900) + "\r\n");
  write_file(folder.file("broken-hr.txt"),
             testing::nakayama_hr_line().substr(0, 200) + "\r\n");
  write_file(folder.file("broken-report.txt"), "no report\r\n");
  struct Case {
    const char* name;
    const char* program;
    // The arguments, the outputs named with `prefix`; with the broken input.
    std::vector<std::string> (*arguments)(const TemporaryFolder& folder,
                                          const std::string& prefix,
                                          bool broken);
    std::vector<std::string> outputs;
  };
  const Case cases[] = {
      {"kestramo",
       KESTRAMO_BINARY,
       [](const TemporaryFolder& at, const std::string& prefix, bool broken) {
         return std::vector<std::string>{
             at.file(broken ? "broken-odds.txt" : "odds.txt"),
             at.file(prefix + "report.txt")};
       },
       {"report.txt"}},
      {"import",
       KESTRAMO_IMPORT_BINARY,
       [](const TemporaryFolder& at, const std::string& prefix, bool broken) {
         return std::vector<std::string>{
             at.file(broken ? "broken-o1.txt" : "o1.txt"),
             at.file(prefix + "odds.txt")};
       },
       {"odds.txt"}},
      {"backtest",
       KESTRAMO_BACKTEST_BINARY,
       [](const TemporaryFolder& at, const std::string& prefix, bool broken) {
         return std::vector<std::string>{
             "--csv",
             at.file(prefix + "bets.csv"),
             "--summary-csv",
             at.file(prefix + "summary.csv"),
             "--calibration-csv",
             at.file(prefix + "calibration.csv"),
             at.file("report.txt"),
             at.file(broken ? "broken-hr.txt" : "hr.txt"),
             at.file(prefix + "backtest.txt")};
       },
       {"bets.csv", "summary.csv", "calibration.csv", "backtest.txt"}},
      {"view",
       KESTRAMO_VIEW_BINARY,
       [](const TemporaryFolder& at, const std::string& prefix, bool broken) {
         return std::vector<std::string>{
             "--results", at.file("hr.txt"),
             at.file(broken ? "broken-report.txt" : "report.txt"),
             at.file(prefix + "page.html")};
       },
       {"page.html"}},
      {"sweep",
       KESTRAMO_SWEEP_BINARY,
       [](const TemporaryFolder& at, const std::string& prefix, bool broken) {
         return std::vector<std::string>{
             "--csv", at.file(prefix + "sweep.csv"), at.file("odds.txt"),
             at.file(broken ? "broken-hr.txt" : "hr.txt"),
             at.file(prefix + "sweep.txt")};
       },
       {"sweep.csv", "sweep.txt"}},
  };
  for (const Case& row : cases) {
    const auto fresh =
        run_program(row.program, row.arguments(folder, "new-", false));
    ASSERT_EQ(fresh.status, 0) << row.name << ": " << fresh.errors;
    // An old output of the kind: a whole one, and a line more.
    for (const std::string& output : row.outputs) {
      write_file(folder.file("old-" + output),
                 read_file(folder.file("new-" + output)) + "the old one\r\n");
    }
    const std::vector<std::string> before = names_in(folder.file(""));
    const auto with_replace = [&](bool broken) {
      std::vector<std::string> arguments =
          row.arguments(folder, "old-", broken);
      arguments.insert(arguments.begin(), "--replace");
      return run_program(row.program, arguments);
    };

    const auto failed = with_replace(true);
    EXPECT_EQ(failed.status, 1) << row.name;
    for (const std::string& output : row.outputs) {
      EXPECT_EQ(read_file(folder.file("old-" + output)),
                read_file(folder.file("new-" + output)) + "the old one\r\n")
          << row.name;
    }
    EXPECT_EQ(names_in(folder.file("")), before) << row.name;

    const auto replaced = with_replace(false);
    EXPECT_EQ(replaced.status, 0) << row.name;
    EXPECT_EQ(replaced.errors, fresh.errors) << row.name;
    for (const std::string& output : row.outputs) {
      EXPECT_EQ(read_file(folder.file("old-" + output)),
                read_file(folder.file("new-" + output)))
          << row.name << ": " << output;
    }
    EXPECT_EQ(names_in(folder.file("")), before) << row.name;
  }
}

// Only a regular file is replaced: a symbolic link (even to a file), a FIFO
// or a folder at the output's path is refused as without --replace, and so
// is a file that the run reads, however its path is written.
TEST(RunPaths, ReplaceRefusesWhatIsNoRegularFileAndAFileThatTheRunReads) {
  TemporaryFolder folder;
  write_inputs(folder);
  const std::string exists = sjis(": 指定された出力ﾌｧｲﾙは既に存在します。\r\n");
  const std::string input = sjis(": 入力ﾌｧｲﾙが出力に指定されています。\r\n");
  write_file(folder.file("target.txt"), "a file a link points to");
  std::filesystem::create_directory(testing::utf8_path(folder.file("folder")));
  std::filesystem::create_hard_link(
      testing::utf8_path(folder.file("hr.txt")),
      testing::utf8_path(folder.file("hard.txt")));
  struct Case {
    const char* name;
    std::string output;
    std::string message;  // after "ゾルテア: <output>"
  };
  std::vector<Case> cases = {
      {"a folder", folder.file("folder"), exists},
      {"a hard link to the HR file", folder.file("hard.txt"), input},
      {"the report by another path", folder.file("./report.txt"), input},
  };
#ifndef _WIN32
  std::filesystem::create_symlink(testing::utf8_path(folder.file("target.txt")),
                                  testing::utf8_path(folder.file("link.txt")));
  std::filesystem::create_symlink(
      testing::utf8_path(folder.file("hr.txt")),
      testing::utf8_path(folder.file("hr-link.txt")));
  ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
  cases.push_back(
      {"a symbolic link to a file", folder.file("link.txt"), exists});
  cases.push_back(
      {"a symbolic link to the HR file", folder.file("hr-link.txt"), exists});
  cases.push_back({"a FIFO", folder.file("fifo"), exists});
#endif
  const std::vector<std::string> before = names_in(folder.file(""));
  for (const Case& row : cases) {
    const auto result = run_program(KESTRAMO_BACKTEST_BINARY,
                                    {"--replace", folder.file("report.txt"),
                                     folder.file("hr.txt"), row.output});
    EXPECT_EQ(result.status, 1) << row.name;
    EXPECT_EQ(result.errors,
              banner() + sjis("ゾルテア: ") + row.output + row.message)
        << row.name;
    EXPECT_EQ(names_in(folder.file("")), before) << row.name;
  }
  EXPECT_EQ(read_file(folder.file("target.txt")), "a file a link points to");
  EXPECT_EQ(read_file(folder.file("hr.txt")), testing::nakayama_hr_line());
}

// Every file in a folder and what it holds, for what a refused run must
// leave as it was.
std::vector<std::pair<std::string, std::string>> contents_of(
    const std::string& folder) {
  std::vector<std::pair<std::string, std::string>> contents;
  for (const std::string& path : testing::files_in(folder)) {
    if (std::filesystem::is_regular_file(testing::utf8_path(path)))
      contents.emplace_back(path, read_file(path));
  }
  return contents;
}

// With --replace, each program replaces only a file of the kind that the
// output is: anything else at the path is refused before any output is
// made, and the message names the path and says what the file there looks
// like. The likeliest slip is a forgotten output name, which takes the last
// input as the output: it is refused, and the input stays as it was.
TEST(RunPaths, ReplaceRefusesEverythingButAnOutputOfItsKind) {
  TemporaryFolder folder;
  write_inputs(folder);
  const std::string o1 = folder.file("o1.txt");
  const std::string odds = folder.file("odds.txt");
  const std::string report = folder.file("report.txt");
  const std::string hr = folder.file("hr.txt");
  const std::string second_o1 = folder.file("o1-second.txt");
  const std::string second_hr = folder.file("hr-second.txt");
  write_file(second_o1, read_file(o1));
  write_file(second_hr, read_file(hr));
  const std::string backtest = folder.file("backtest.txt");
  const std::string summary = folder.file("summary.csv");
  ASSERT_EQ(run_program(KESTRAMO_BACKTEST_BINARY,
                        {"--summary-csv", summary, report, hr, backtest})
                .status,
            0);
  // Both open with the banner; only the backtest's text is the backtest's.
  const std::string other_report = folder.file("other-report.txt");
  write_file(other_report, read_file(report));
  const std::string table = folder.file("table.csv");
  write_file(table, "race_id,horse_no,win_odds,place_odds\r\n");
  const std::string notes = folder.file("notes.txt");
  write_file(notes, "a note of the user's\r\n");
  const std::string empty = folder.file("empty.txt");
  write_file(empty, "");
  const auto refused = [](const std::string& path, const char* wanted,
                          const char* found) {
    return sjis("ゾルテア: ") + path +
           sjis(std::string(": --replaceで置き換えられるのは") + wanted +
                "だけです。" + found + "のようです。\r\n");
  };
  const char* const O1 = "JV-DataのO1ﾚｺｰﾄﾞのﾌｧｲﾙ";
  const char* const HR = "JV-DataのHRﾚｺｰﾄﾞ(払戻)のﾌｧｲﾙ";
  const char* const REPORT = "kestramoのﾚﾎﾟｰﾄ";
  const char* const BACKTEST = "kestramo-backtestの結果";
  const char* const OTHER = "どの出力でもないﾌｧｲﾙ";
  const RefusedRun cases[] = {
      {"the import's output name forgotten",
       KESTRAMO_IMPORT_BINARY,
       {"--replace", o1, second_o1},
       refused(second_o1, "kestramo-importのｵｯｽﾞﾌｧｲﾙ", O1)},
      {"the backtest's output name forgotten",
       KESTRAMO_BACKTEST_BINARY,
       {"--replace", report, hr, second_hr},
       refused(second_hr, BACKTEST, HR)},
      {"the sweep's output name forgotten",
       KESTRAMO_SWEEP_BINARY,
       {"--replace", odds, hr, second_hr},
       sjis("ゾルテア:      1通りの基準を試します。\r\n") +
           refused(second_hr, "kestramo-sweepの結果", HR)},
      {"the view's page name forgotten: the report taken as the page",
       KESTRAMO_VIEW_BINARY,
       {"--replace", "--results", hr, second_hr, report},
       refused(report, "kestramo-viewのﾍﾟｰｼﾞ", REPORT)},
      {"a kestramo report where a backtest's text was to go",
       KESTRAMO_BACKTEST_BINARY,
       {"--replace", report, hr, other_report},
       refused(other_report, BACKTEST, REPORT)},
      {"a kestramo report where the sweep's text was to go",
       KESTRAMO_SWEEP_BINARY,
       {"--replace", odds, hr, report},
       sjis("ゾルテア:      1通りの基準を試します。\r\n") +
           refused(report, "kestramo-sweepの結果", REPORT)},
      {"a backtest's summary CSV where its bets CSV was to go",
       KESTRAMO_BACKTEST_BINARY,
       {"--replace", "--csv", summary, report, hr, backtest},
       refused(summary, "kestramo-backtestの買い目のCSV",
               "kestramo-backtestの集計のCSV")},
      {"a backtest's text where the view's page was to go",
       KESTRAMO_VIEW_BINARY,
       {"--replace", report, backtest},
       refused(backtest, "kestramo-viewのﾍﾟｰｼﾞ", BACKTEST)},
      {"an odds table where the odds file was to go",
       KESTRAMO_IMPORT_BINARY,
       {"--replace", o1, table},
       refused(table, "kestramo-importのｵｯｽﾞﾌｧｲﾙ", "CSVﾌｧｲﾙ(ｵｯｽﾞの表など)")},
      {"a file of no kind where the sweep's CSV was to go",
       KESTRAMO_SWEEP_BINARY,
       {"--replace", "--csv", notes, odds, hr, folder.file("new.txt")},
       sjis("ゾルテア:      1通りの基準を試します。\r\n") +
           refused(notes, "kestramo-sweepのCSV", OTHER)},
      {"an empty file",
       KESTRAMO_BACKTEST_BINARY,
       {"--replace", report, hr, empty},
       refused(empty, BACKTEST, OTHER)},
      {"kestramo: a backtest's text where its report was to go, with its own "
       "message",
       KESTRAMO_BINARY,
       {"--replace", odds, backtest},
       sjis("ゾルテア: 指定された出力ﾌｧｲﾙは既に存在します。\r\n")},
      {"kestramo: an HR file where its report was to go",
       KESTRAMO_BINARY,
       {"--quiet", "--replace", odds, hr},
       sjis("ゾルテア: 指定された出力ﾌｧｲﾙは既に存在します。\r\n")},
      {"kestramo: its report read as odds and written over",
       KESTRAMO_BINARY,
       {"--replace", report, report},
       sjis("ゾルテア: 入力ﾌｧｲﾙが出力に指定されています。\r\n")},
      {"kestramo: --replace after the files is no option",
       KESTRAMO_BINARY,
       {odds, report, "--replace"},
       sjis("ゾルテア: 指定ﾊﾟﾗﾒｰﾀが違います。\r\n")},
  };
  const std::vector<std::string> before = names_in(folder.file(""));
  const auto contents = contents_of(folder.file(""));
  for (const RefusedRun& row : cases) {
    expect_refused(row, folder, before);
    EXPECT_EQ(contents_of(folder.file("")), contents) << row.name;
  }
}

// An output is told by its head whatever it holds after it: a report of no
// race (the banner alone, or with the screening-lines line), a backtest of
// such a report (its totals after the banner), a backtest that copies the
// report's screening lines. Each is replaced by a run of its program.
TEST(RunPaths, ReplaceKnowsEveryOutputOfItsKindWhateverItHolds) {
  TemporaryFolder folder;
  write_inputs(folder);
  write_file(folder.file("empty-odds.txt"), "");
  const std::string odds = folder.file("odds.txt");
  const std::string hr = folder.file("hr.txt");
  struct Case {
    const char* name;
    const char* program;
    std::vector<std::string> arguments;  // the output last
  };
  const Case cases[] = {
      {"a report of no race",
       KESTRAMO_BINARY,
       {folder.file("empty-odds.txt"), folder.file("banner-only.txt")}},
      {"a report of no race on other lines",
       KESTRAMO_BINARY,
       {"--index-line", "1", folder.file("empty-odds.txt"),
        folder.file("lines-only.txt")}},
      {"a report on other lines",
       KESTRAMO_BINARY,
       {"--index-line", "99", odds, folder.file("lines.txt")}},
      {"a backtest of a report of no race",
       KESTRAMO_BACKTEST_BINARY,
       {folder.file("banner-only.txt"), hr, folder.file("totals-only.txt")}},
      {"a backtest of a report on other lines",
       KESTRAMO_BACKTEST_BINARY,
       {folder.file("lines.txt"), hr, folder.file("lines-backtest.txt")}},
  };
  for (const Case& row : cases) {
    const auto fresh = run_program(row.program, row.arguments);
    ASSERT_EQ(fresh.status, 0) << row.name << ": " << fresh.errors;
    const std::string written = read_file(row.arguments.back());
    std::vector<std::string> arguments = row.arguments;
    arguments.insert(arguments.begin(), "--replace");
    const std::vector<std::string> before = names_in(folder.file(""));
    const auto replaced = run_program(row.program, arguments);
    EXPECT_EQ(replaced.status, 0) << row.name << ": " << replaced.errors;
    EXPECT_EQ(replaced.errors, fresh.errors) << row.name;
    EXPECT_EQ(read_file(row.arguments.back()), written) << row.name;
    EXPECT_EQ(names_in(folder.file("")), before) << row.name;
  }
}

// An output whose name is as long as a name may be is replaced as any
// other: the name written beside it fits whatever the output's length.
TEST(RunPaths, ReplaceTakesThePlaceOfAnOutputOfTheLongestNames) {
#ifdef _WIN32
  GTEST_SKIP() << "the temporary folder's path and such a name pass MAX_PATH";
#else
  TemporaryFolder folder;
  write_inputs(folder);
  ASSERT_EQ(run_program(KESTRAMO_BACKTEST_BINARY,
                        {folder.file("report.txt"), folder.file("hr.txt"),
                         folder.file("backtest.txt")})
                .status,
            0);
  // 250 and 255 bytes; and 254 of two-byte characters, cut short between
  // two of them.
  std::string two_byte;
  for (int at = 0; at < 125; ++at) two_byte += "\xC3\xA9";
  for (const std::string& name :
       {std::string(246, 'r') + ".txt", std::string(251, 'r') + ".txt",
        two_byte + ".txt"}) {
    const std::string path = folder.file(name);
    write_file(path,
               read_file(folder.file("backtest.txt")) + "the old one\r\n");
    const std::vector<std::string> before = names_in(folder.file(""));
    const auto replaced = run_program(
        KESTRAMO_BACKTEST_BINARY,
        {"--replace", folder.file("report.txt"), folder.file("hr.txt"), path});
    EXPECT_EQ(replaced.status, 0) << name.size() << ": " << replaced.errors;
    EXPECT_EQ(read_file(path), read_file(folder.file("backtest.txt")))
        << name.size();
    EXPECT_EQ(names_in(folder.file("")), before) << name.size();
    std::filesystem::remove(testing::utf8_path(path));
  }
#endif
}

// A season's run: the import of every O1 file, in the order given or the
// other way round, two at once onto one path with --replace, many times
// over. Each run succeeds, and the path holds the whole output of one of
// them, nothing beside it.
TEST(RunPaths, TwoRunsReplacingOnePathAtOnceLeaveAWholeOutput) {
  TemporaryFolder folder;
  ASSERT_EQ(
      run_program(MAKE_SEASON_BINARY, {folder.file("season"), "1"}).status, 0);
  const std::vector<std::string> o1 =
      testing::files_in(folder.file("season/o1"));
  std::vector<std::vector<std::string>> orders = {o1, o1};
  std::reverse(orders[1].begin(), orders[1].end());
  std::vector<std::string> wholes;
  for (std::size_t at = 0; at < orders.size(); ++at) {
    std::vector<std::string> arguments = orders[at];
    arguments.push_back(folder.file("whole-" + std::to_string(at) + ".txt"));
    ASSERT_EQ(run_program(KESTRAMO_IMPORT_BINARY, arguments).status, 0);
    wholes.push_back(read_file(arguments.back()));
  }
  ASSERT_NE(wholes[0], wholes[1]);
  const std::string odds = folder.file("odds.txt");
  write_file(odds, wholes[0] + "the old odds file\r\n");
  const std::vector<std::string> before = names_in(folder.file(""));
  for (int round = 0; round < 10; ++round) {
    int statuses[2] = {-1, -1};
    std::vector<std::thread> runs;
    for (int at = 0; at < 2; ++at) {
      runs.emplace_back([&, at] {
        std::vector<std::string> arguments = {"--replace"};
        arguments.insert(arguments.end(), orders[at].begin(), orders[at].end());
        arguments.push_back(odds);
        statuses[at] = run_program(KESTRAMO_IMPORT_BINARY, arguments).status;
      });
    }
    for (std::thread& run : runs) run.join();
    EXPECT_EQ(statuses[0], 0) << round;
    EXPECT_EQ(statuses[1], 0) << round;
    const std::string left = read_file(odds);
    EXPECT_TRUE(left == wholes[0] || left == wholes[1])
        << round << ": " << left.size() << " bytes";
    EXPECT_EQ(names_in(folder.file("")), before) << round;
  }
}

// The view's folder of day pages: replaced with --replace by the folder of
// the new run (its own pages only, none of the old run's left), left as it
// was by a run that fails while it writes its pages, and refused when it
// holds a file that the view does not write.
TEST(RunPaths, TheViewReplacesTheFolderOfDayPagesThatItMade) {
  TemporaryFolder folder;
  ASSERT_EQ(
      run_program(MAKE_SEASON_BINARY, {folder.file("season"), "1"}).status, 0);
  const std::vector<std::string> o1 =
      testing::files_in(folder.file("season/o1"));
  const auto report_of = [&](std::size_t days, const std::string& name) {
    std::vector<std::string> arguments(o1.begin(), o1.begin() + days);
    arguments.push_back(folder.file(name + "-odds.txt"));
    ASSERT_EQ(run_program(KESTRAMO_IMPORT_BINARY, arguments).status, 0);
    ASSERT_EQ(testing::run_kestramo(
                  {"--quiet", arguments.back(), folder.file(name + ".txt")})
                  .status,
              0);
  };
  report_of(12, "twelve-days");
  report_of(3, "three-days");
  // What a run on new paths writes, in a folder of its own: the page's
  // links name its folder.
  TemporaryFolder fresh;
  ASSERT_EQ(run_program(KESTRAMO_VIEW_BINARY, {folder.file("three-days.txt"),
                                               fresh.file("page.html")})
                .status,
            0);
  ASSERT_EQ(run_program(KESTRAMO_VIEW_BINARY, {folder.file("twelve-days.txt"),
                                               folder.file("page.html")})
                .status,
            0);
  const std::size_t new_pages = names_in(fresh.file("page")).size();
  ASSERT_GT(names_in(folder.file("page")).size(), new_pages);
  std::uintmax_t largest_page = 0;
  for (const std::string& page : testing::files_in(folder.file("page"))) {
    largest_page = std::max(
        largest_page, std::filesystem::file_size(testing::utf8_path(page)));
  }

  const auto replaced = run_program(
      KESTRAMO_VIEW_BINARY,
      {"--replace", folder.file("three-days.txt"), folder.file("page.html")});
  EXPECT_EQ(replaced.status, 0) << replaced.errors;
  EXPECT_EQ(read_file(folder.file("page.html")),
            read_file(fresh.file("page.html")));
  EXPECT_EQ(names_in(folder.file("page")), names_in(fresh.file("page")));
  for (const std::string& name : names_in(fresh.file("page"))) {
    EXPECT_EQ(read_file(folder.file("page/" + name)),
              read_file(fresh.file("page/" + name)))
        << name;
  }
  const std::vector<std::string> before = names_in(folder.file(""));

  // A file size limit a byte below the twelve days' largest page: the run
  // fails once it has written part of its folder of pages beside the old one.
  if (child_limits_supported()) {
    testing::CommandOptions limited;
    limited.file_size_limit = static_cast<long long>(largest_page) - 1;
    const auto failed = run_program(
        KESTRAMO_VIEW_BINARY,
        {"--replace", folder.file("twelve-days.txt"), folder.file("page.html")},
        limited);
    EXPECT_EQ(failed.status, 1) << failed.errors;
    EXPECT_EQ(names_in(folder.file("")), before);
    EXPECT_EQ(names_in(folder.file("page")), names_in(fresh.file("page")));
    EXPECT_EQ(read_file(folder.file("page.html")),
              read_file(fresh.file("page.html")));
  }

  // A report in the folder to be replaced goes with it: refused as an
  // input given as an output, however its path is written, before
  // anything is touched.
  const auto folder_contents = contents_of(folder.file("page"));
  write_file(folder.file("page/report.txt"),
             read_file(folder.file("twelve-days.txt")));
  for (const std::string& inside : {folder.file("page/report.txt"),
                                    folder.file("page/../page/report.txt")}) {
    const auto taken = run_program(
        KESTRAMO_VIEW_BINARY, {"--replace", inside, folder.file("page.html")});
    EXPECT_EQ(taken.status, 1) << inside;
    EXPECT_EQ(taken.errors,
              banner() + sjis("ゾルテア: ") + inside +
                  sjis(": 入力ﾌｧｲﾙが出力に指定されています。\r\n"))
        << inside;
    EXPECT_EQ(names_in(folder.file("")), before) << inside;
    EXPECT_EQ(read_file(folder.file("page/report.txt")),
              read_file(folder.file("twelve-days.txt")));
  }
  std::filesystem::remove(testing::utf8_path(folder.file("page/report.txt")));
  EXPECT_EQ(contents_of(folder.file("page")), folder_contents);

  write_file(folder.file("page/notes.txt"), "a note of the user's");
  const auto refused = run_program(
      KESTRAMO_VIEW_BINARY,
      {"--replace", folder.file("twelve-days.txt"), folder.file("page.html")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(refused.errors.ends_with(
      sjis("ゾルテア: ") + folder.file("page") +
      sjis(": 指定された出力ﾌｧｲﾙは既に存在します。\r\n")))
      << refused.errors;
  EXPECT_EQ(names_in(folder.file("")), before);
  EXPECT_EQ(names_in(folder.file("page")).size(), new_pages + 1);
  EXPECT_EQ(read_file(folder.file("page.html")),
            read_file(fresh.file("page.html")));
}

}  // namespace
}  // namespace zoltea
