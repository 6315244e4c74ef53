// Signals sent at random moments to the real programs on a large file: a run
// that stops early leaves the banner and whole sections only, the front of
// an uninterrupted run's report, says so on the error stream, and ends as
// the signal would; kestramo-import leaves no output behind.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>

#include "fixtures/sjis.h"
#include "support/command_runner.h"
#include "support/expected_report.h"
#include "support/odds_builder.h"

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

// An odds file of many races, some reported and some not.
std::string large_odds_file() {
  const std::string races =
      testing::race_block("第3回中山8日 11R", testing::nakayama_eleventh()) +
      testing::never_reported_race("第3回中山8日 12R");
  std::string odds;
  while (odds.size() < 3'000'000) odds += races;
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
  std::string table = "date,racecourse,race_no,horse_no,win_odds,place_odds\n";
  while (table.size() < 20'000'000) table += "2021-05-02,05,11,1,4.7,1.5\n";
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
  const Run runs[] = {
      {KESTRAMO_VIEW_BINARY,
       {folder.file("report.txt"), folder.file("page.html")},
       folder.file("page.html")},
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
  }
#endif
}

}  // namespace
}  // namespace zoltea
