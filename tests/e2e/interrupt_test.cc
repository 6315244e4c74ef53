// Signals sent at random moments to the real programs on a large file: a run
// that stops early leaves the banner and whole sections only, the front of
// an uninterrupted run's report, says so on the error stream, and ends as
// the signal would; kestramo-import leaves no output behind.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>

#include "support/command_runner.h"
#include "support/expected_report.h"
#include "support/odds_builder.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::read_file;
using testing::sjis;
using testing::TemporaryFolder;
using testing::write_file;

#ifndef _WIN32
const std::string RULE_END = std::string(79, '=') + "\r\n";

// Where the report may end: after the banner and after each section.
bool ends_at_a_section(const std::string& whole, std::size_t size) {
  if (size > whole.size() || size < RULE_END.size()) return false;
  if (whole.compare(size - RULE_END.size(), RULE_END.size(), RULE_END) != 0)
    return false;
  return size == whole.size() || whole.compare(size, 2, "\r\n") == 0;
}

// An odds file of many races, some reported and some not, each a race of
// its own.
std::string large_odds_file() {
  std::string odds;
  for (const char* course : {"中山", "東京", "京都", "阪神"}) {
    for (int kai = 1; kai <= 9; ++kai) {
      for (int day = 1; day <= 20 && odds.size() < 3'000'000; ++day) {
        const std::string meeting = "第" + std::to_string(kai) + "回" + course +
                                    std::to_string(day) + "日";
        odds += testing::race_block(meeting + " 11R",
                                    testing::nakayama_eleventh()) +
                testing::never_reported_race(meeting + " 12R");
      }
    }
  }
  return odds;
}
#endif

TEST(Interrupt, EveryStopLeavesTheBannerAndWholeSections) {
#ifdef _WIN32
  GTEST_SKIP() << "no POSIX signals to send a child here";
#else
  TemporaryFolder folder;
  write_file(folder.file("odds.txt"), large_odds_file());
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(
      testing::run_kestramo({folder.file("odds.txt"), folder.file("whole.txt")})
          .status,
      0);
  const long long whole_us =
      std::chrono::duration_cast<std::chrono::microseconds>(
          std::chrono::steady_clock::now() - started)
          .count();
  const std::string whole = read_file(folder.file("whole.txt"));
  const std::string message =
      sjis("ゾルテア: 割込みにより処理を中断しました。") + "\r\n";

  std::mt19937 random(4242);
  const int signals[] = {SIGINT, SIGTERM, SIGHUP};
  int stopped = 0;
  for (int run = 0; run < 21; ++run) {
    const std::string report = folder.file("report" + std::to_string(run));
    testing::CommandOptions options;
    options.signal = signals[run % 3];
    options.signal_after_us = static_cast<long long>(random() % whole_us);
    const auto result =
        testing::run_kestramo({folder.file("odds.txt"), report}, options);
    if (result.signal == 0) {
      // The run was over before the signal came.
      EXPECT_EQ(result.status, 0) << run;
      EXPECT_EQ(read_file(report), whole) << run;
      continue;
    }
    ++stopped;
    EXPECT_EQ(result.signal, options.signal) << run;
    if (!std::filesystem::exists(report)) continue;  // before the report
    const std::string cut = read_file(report);
    EXPECT_EQ(whole.compare(0, cut.size(), cut), 0) << run;
    EXPECT_TRUE(ends_at_a_section(whole, cut.size()))
        << run << ": " << cut.size() << " bytes";
    EXPECT_TRUE(result.errors.ends_with(message)) << run;
  }
  EXPECT_GT(stopped, 0);
#endif
}

TEST(Interrupt, AnInterruptedImportLeavesNoOutput) {
#ifdef _WIN32
  GTEST_SKIP() << "no POSIX signals to send a child here";
#else
  TemporaryFolder folder;
  // Some 20 MB of rows, each a horse of its own, which take the importer
  // far longer to read than the signal takes to come.
  std::string table = "date,racecourse,race_no,horse_no,win_odds,place_odds\n";
  for (int day = 0; day < 8000; ++day) {
    const std::string date = std::to_string(2010 + day / 336) + "-" +
                             std::to_string(1 + day / 28 % 12) + "-" +
                             std::to_string(1 + day % 28) + ",05,";
    for (int race = 1; race <= 12; ++race) {
      for (int horse = 1; horse <= 9; ++horse) {
        table += date + std::to_string(race) + "," + std::to_string(horse) +
                 ",4.7,1.5\n";
      }
    }
  }
  write_file(folder.file("big.csv"), table);
  for (int signal : {SIGINT, SIGTERM}) {
    testing::CommandOptions options;
    options.program = KESTRAMO_IMPORT_BINARY;
    options.signal = signal;
    options.signal_after_us = 30'000;
    const auto result = testing::run_kestramo(
        {folder.file("big.csv"), folder.file("odds.txt")}, options);
    ASSERT_EQ(result.signal, signal);
    EXPECT_FALSE(std::filesystem::exists(folder.file("odds.txt")));
  }
#endif
}

// The view writes its page after reading the whole report, and the table
// route writes its races after reading the whole table: a signal that comes
// while they write stops them as one that comes while they read does. The
// outputs are large enough that writing them takes far longer than a signal
// takes to arrive.
TEST(Interrupt, ASignalWhileAnOutputIsWrittenStopsTheRun) {
#ifdef _WIN32
  GTEST_SKIP() << "no POSIX signals to send a child here";
#else
  TemporaryFolder folder;
  write_file(folder.file("odds.txt"), large_odds_file());
  ASSERT_EQ(testing::run_kestramo(
                {folder.file("odds.txt"), folder.file("report.txt")})
                .status,
            0);
  std::string table = "date,racecourse,race_no,horse_no,win_odds,place_odds\n";
  for (int day = 0; day < 8000; ++day) {
    const std::string date = "20" + std::to_string(10 + day / 336) + "-" +
                             std::to_string(1 + day / 28 % 12) + "-" +
                             std::to_string(1 + day % 28);
    for (int race = 1; race <= 12; ++race) {
      for (int horse = 1; horse <= 3; ++horse) {
        table += date + ",05," + std::to_string(race) + "," +
                 std::to_string(horse) + ",4.7,1.5\n";
      }
    }
  }
  write_file(folder.file("table.csv"), table);
  struct Run {
    const char* program;
    std::vector<std::string> arguments;
    std::string output;
  };
  // The view writes a page a day, the first one first.
  const Run runs[] = {
      {KESTRAMO_VIEW_BINARY,
       {folder.file("report.txt"), folder.file("page.html")},
       folder.file("page/c06-k1-d1.html")},
      {KESTRAMO_IMPORT_BINARY,
       {folder.file("table.csv"), folder.file("new.txt")},
       folder.file("new.txt")},
  };
  for (const Run& run : runs) {
    testing::CommandOptions options;
    options.program = run.program;
    options.signal = SIGINT;
    // As soon as the output holds a byte, the run is writing it.
    options.signal_once_written = run.output;
    const auto result = testing::run_kestramo(run.arguments, options);
    EXPECT_EQ(result.signal, SIGINT) << run.program;
    EXPECT_FALSE(std::filesystem::exists(run.output)) << run.program;
    EXPECT_FALSE(std::filesystem::exists(folder.file("page.html")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("page")));
  }
#endif
}

}  // namespace
}  // namespace zoltea
