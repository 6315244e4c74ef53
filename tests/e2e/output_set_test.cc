// A run's outputs as one set, on the real binaries: with --replace, every
// output of a run takes the place of the old one or none does, runs on the
// same paths at once take turns, a rename that fails after the first puts
// every old output back, and what a killed run leaves is named and cleared
// by the next.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include "support/command_runner.h"
#include "support/expected_report.h"
#include "support/season_files.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::read_file;
using testing::run_program;
using testing::sjis;
using testing::TemporaryFolder;
using testing::write_file;

// Every file and folder under `folder`, by its path there, and what each
// file holds: what the runs have left, leftovers of any name included.
std::map<std::string, std::string> snapshot(const TemporaryFolder& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(folder.path())) {
    const std::string name =
        std::filesystem::relative(entry.path(), folder.path()).string();
    entries[name] = entry.is_directory() ? std::string("(folder)")
                                         : read_file(folder.file(name));
  }
  return entries;
}

// A season's O1 and HR files, and two reports of it that differ: of twelve
// race days and of three.
struct Season {
  TemporaryFolder folder;
  std::vector<std::string> hr;
  std::string reports[2];

  Season() {
    EXPECT_EQ(
        run_program(MAKE_SEASON_BINARY, {folder.file("season"), "1"}).status,
        0);
    const std::vector<std::string> o1 =
        testing::files_in(folder.file("season/o1"));
    hr = testing::files_in(folder.file("season/hr"));
    const std::size_t days[2] = {12, 3};
    for (int at = 0; at < 2; ++at) {
      const std::string name = std::to_string(days[at]) + "-days";
      std::vector<std::string> arguments(o1.begin(), o1.begin() + days[at]);
      arguments.push_back(folder.file(name + "-odds.txt"));
      EXPECT_EQ(run_program(KESTRAMO_IMPORT_BINARY, arguments).status, 0);
      reports[at] = folder.file(name + ".txt");
      EXPECT_EQ(
          testing::run_kestramo({"--quiet", arguments.back(), reports[at]})
              .status,
          0);
    }
  }
};

// A program whose run writes several outputs into `out`.
struct OutputSetCase {
  const char* name;
  const char* program;
  std::vector<std::string> (*arguments)(const Season& season,
                                        const std::string& report,
                                        const TemporaryFolder& out);
};

const OutputSetCase CASES[] = {
    {"the backtest's text and CSVs", KESTRAMO_BACKTEST_BINARY,
     [](const Season& season, const std::string& report,
        const TemporaryFolder& out) {
       std::vector<std::string> arguments = {"--replace",
                                             "--csv",
                                             out.file("bets.csv"),
                                             "--summary-csv",
                                             out.file("summary.csv"),
                                             report};
       arguments.insert(arguments.end(), season.hr.begin(), season.hr.end());
       arguments.push_back(out.file("backtest.txt"));
       return arguments;
     }},
    {"the view's page and folder", KESTRAMO_VIEW_BINARY,
     [](const Season& season, const std::string& report,
        const TemporaryFolder& out) {
       std::vector<std::string> arguments = {"--replace"};
       for (const std::string& hr : season.hr) {
         arguments.push_back("--results");
         arguments.push_back(hr);
       }
       arguments.push_back(report);
       arguments.push_back(out.file("page.html"));
       return arguments;
     }},
};

// Two runs at once on the same outputs, of two reports: each ends with
// status 0, and what is left is the whole set of one of them, with no name
// beside it, round after round.
TEST(OutputSet, TwoRunsReplacingTheSameOutputsAtOnceLeaveOneRunsWholeSet) {
  const Season season;
  for (const OutputSetCase& row : CASES) {
    TemporaryFolder out;
    std::map<std::string, std::string> sets[2];
    for (int at = 0; at < 2; ++at) {
      const auto run = run_program(
          row.program, row.arguments(season, season.reports[at], out));
      ASSERT_EQ(run.status, 0) << row.name << ": " << run.errors;
      sets[at] = snapshot(out);
    }
    ASSERT_NE(sets[0], sets[1]) << row.name;
    for (int round = 0; round < 20; ++round) {
      testing::CommandResult results[2];
      std::vector<std::thread> runs;
      for (int at = 0; at < 2; ++at) {
        runs.emplace_back([&, at] {
          results[at] = run_program(
              row.program, row.arguments(season, season.reports[at], out));
        });
      }
      for (std::thread& run : runs) run.join();
      for (const testing::CommandResult& result : results) {
        EXPECT_EQ(result.status, 0)
            << row.name << ", round " << round << ": " << result.errors;
      }
      const auto left = snapshot(out);
      EXPECT_TRUE(left == sets[0] || left == sets[1])
          << row.name << ", round " << round << ": " << left.size()
          << " entries";
    }
  }
}

#ifndef _WIN32

// The backtest's text and CSVs, the outputs of the next tests.
std::vector<std::string> backtest_arguments(const Season& season,
                                            const std::string& report,
                                            const std::string& text,
                                            const std::string& csv) {
  std::vector<std::string> arguments = {"--replace", "--csv", csv, report};
  arguments.insert(arguments.end(), season.hr.begin(), season.hr.end());
  arguments.push_back(text);
  return arguments;
}

// A rename that fails after the first has succeeded: the CSV's old file in
// a sticky folder, where an ordinary user may make files of its own but
// may not rename another's. The text, renamed first, goes back; every old
// output is as it was, nothing else is left, and the message names the
// CSV's path.
TEST(OutputSet, ARenameThatFailsAfterTheFirstPutsEveryOldOutputBack) {
  if (!child_limits_supported() || ::geteuid() != 0)
    GTEST_SKIP() << "no ordinary user to run as";
  const Season season;
  TemporaryFolder out;
  using std::filesystem::perms;
  const perms everyone_reads = perms::owner_all | perms::group_read |
                               perms::group_exec | perms::others_read |
                               perms::others_exec;
  std::filesystem::permissions(season.folder.path(), everyone_reads);
  std::filesystem::permissions(out.path(), everyone_reads);
  std::filesystem::create_directory(out.file("a"));
  std::filesystem::create_directory(out.file("b"));
  std::filesystem::permissions(out.file("a"), perms::all);
  std::filesystem::permissions(out.file("b"), perms::all | perms::sticky_bit);
  const std::string text = out.file("a/backtest.txt");
  const std::string csv = out.file("b/bets.csv");
  const auto old_run =
      run_program(KESTRAMO_BACKTEST_BINARY,
                  backtest_arguments(season, season.reports[1], text, csv));
  ASSERT_EQ(old_run.status, 0) << old_run.errors;
  const auto before = snapshot(out);

  testing::CommandOptions ordinary_user;
  ordinary_user.without_root = true;
  ordinary_user.program = season.folder.file("kestramo-backtest");
  std::filesystem::copy_file(KESTRAMO_BACKTEST_BINARY, ordinary_user.program);
  std::filesystem::permissions(ordinary_user.program, everyone_reads);
  // What the run says before its outputs are put in place, as root.
  TemporaryFolder elsewhere;
  const auto whole = run_program(
      KESTRAMO_BACKTEST_BINARY,
      backtest_arguments(season, season.reports[0], elsewhere.file("t.txt"),
                         elsewhere.file("c.csv")));
  ASSERT_EQ(whole.status, 0);

  const auto failed = run_program(
      ordinary_user.program,
      backtest_arguments(season, season.reports[0], text, csv), ordinary_user);
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.errors,
            whole.errors + sjis("KESTRAMO: ") + csv +
                sjis(": 出力ﾌｧｲﾙ置換え処理が異常終了しました。 (") +
                std::to_string(EPERM) + "; " + std::strerror(EPERM) + ")\r\n");
  EXPECT_EQ(snapshot(out), before);
}

// The lock file's lines below the process's number.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = text.find('\n');
  while (start != std::string::npos) {
    const std::size_t end = text.find('\n', start + 1);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start + 1, end - start - 1));
    start = end;
  }
  return lines;
}

// A run killed in its commit, once it holds the lock on its first path and
// waits for the second's (which the test holds): the next run names the
// lock file it left and each new output it left beside the old ones,
// removes them, and replaces the old outputs as any run does. And an old
// output that a killed commit had put aside, a new one in its place, goes
// back before the next run replaces the set, unless that commit had put
// every new output in place: then it is removed.
TEST(OutputSet, TheRunAfterAKilledCommitNamesWhatItLeftAndClearsIt) {
  const Season season;
  TemporaryFolder out;
  // Sorted, the CSV's path comes first.
  const std::string text = out.file("text.txt");
  const std::string csv = out.file("bets.csv");
  const auto arguments = [&](int report) {
    return backtest_arguments(season, season.reports[report], text, csv);
  };
  std::map<std::string, std::string> sets[2];
  std::string errors[2];
  for (int at = 0; at < 2; ++at) {
    const auto run = run_program(KESTRAMO_BACKTEST_BINARY, arguments(at));
    ASSERT_EQ(run.status, 0) << run.errors;
    sets[at] = snapshot(out);
    errors[at] = run.errors;
  }
  const std::string first_lock = out.file(".bets.csv.lock");
  const std::string second_lock = out.file(".text.txt.lock");
  const int held = ::open(second_lock.c_str(), O_RDWR | O_CREAT, 0666);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  testing::CommandOptions killed;
  killed.program = KESTRAMO_BACKTEST_BINARY;
  killed.signal = SIGKILL;
  killed.signal_once_written = first_lock;
  const auto kill = testing::run_kestramo(arguments(0), killed);
  ::close(held);
  ASSERT_EQ(kill.signal, SIGKILL) << kill.errors;
  const std::vector<std::string> listed = lines_of(read_file(first_lock));
  ASSERT_EQ(listed.size(), 4u);
  std::string cleared =
      sjis("ゾルテア: ") + first_lock +
      sjis(": 強制終了された実行のﾛｯｸﾌｧｲﾙを解除しました。\r\n");
  for (std::size_t at = 0; at < listed.size(); at += 2) {
    EXPECT_TRUE(std::filesystem::exists(listed[at])) << listed[at];
    cleared += sjis("ゾルテア: ") + listed[at] +
               sjis(
                   ": 強制終了された実行の書きかけの出力ﾌｧｲﾙを削除しました。"
                   "\r\n");
  }
  auto next = run_program(KESTRAMO_BACKTEST_BINARY, arguments(0));
  EXPECT_EQ(next.status, 0);
  EXPECT_EQ(next.errors, errors[0] + cleared);
  EXPECT_EQ(snapshot(out), sets[0]);

  // Killed between the CSV's rename and the text's: the old CSV aside and
  // the new one in its place, the text old.
  const std::string old_csv = read_file(csv) + "the old one\r\n";
  write_file(out.file(".bets.csv.old"), old_csv);
  write_file(csv, sets[1].at("bets.csv"));
  write_file(first_lock, "999999\n");
  next = run_program(KESTRAMO_BACKTEST_BINARY, arguments(1));
  EXPECT_EQ(next.status, 0);
  EXPECT_EQ(next.errors,
            errors[1] + sjis("ゾルテア: ") + first_lock +
                sjis(": 強制終了された実行のﾛｯｸﾌｧｲﾙを解除しました。\r\n") +
                sjis("ゾルテア: ") + csv +
                sjis(": 強制終了された置換えの前の出力ﾌｧｲﾙを戻しました。\r\n"));
  EXPECT_EQ(snapshot(out), sets[1]);

  // Killed once every new output was in place, while it removed the old
  // ones: its first lock file ends with an empty line, and the old text
  // still aside is removed, the new set kept.
  write_file(csv, sets[0].at("bets.csv"));
  write_file(text, sets[0].at("text.txt"));
  write_file(out.file(".text.txt.old"), sets[1].at("text.txt"));
  const std::string listing = "999999\n" + out.file(".bets.csv.Ab12Cd") + "\n" +
                              csv + "\n" + out.file(".text.txt.Ef34Gh") + "\n" +
                              text + "\n";
  write_file(first_lock, listing + "\n");
  write_file(second_lock, listing);
  next = run_program(KESTRAMO_BACKTEST_BINARY, arguments(1));
  EXPECT_EQ(next.status, 0);
  EXPECT_EQ(
      next.errors,
      errors[1] + sjis("ゾルテア: ") + first_lock +
          sjis(": 強制終了された実行のﾛｯｸﾌｧｲﾙを解除しました。\r\n") +
          sjis("ゾルテア: ") + second_lock +
          sjis(": 強制終了された実行のﾛｯｸﾌｧｲﾙを解除しました。\r\n") +
          sjis("ゾルテア: ") + out.file(".text.txt.old") +
          sjis(": 強制終了された置換えの元の出力ﾌｧｲﾙを削除しました。\r\n"));
  EXPECT_EQ(snapshot(out), sets[1]);
}

#endif

}  // namespace
}  // namespace zoltea
