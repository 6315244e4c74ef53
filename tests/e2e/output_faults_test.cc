// The programs under faults of their outputs, on the real binaries: a file
// size limit as `ulimit -f` sets it (SIGXFSZ at its default), an error
// stream whose reader goes away as `2>&1 | head` leaves it, and two runs
// racing for one output path. Whatever happens, each output is whole or
// absent, and the error stream says why.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "support/command_runner.h"
#include "support/expected_report.h"
#include "support/hr_builder.h"
#include "support/nakayama_race.h"
#include "support/o1_builder.h"
#include "support/odds_builder.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::read_file;
using testing::sjis;
using testing::TemporaryFolder;
using testing::write_file;

using testing::run_program;

// `races` Nakayama races as O1 records, each after a malformed record that
// --skip-malformed names on the error stream; their HR records; the odds
// file and the report of them.
void write_inputs(const TemporaryFolder& folder, int races = 30) {
  std::string o1, hr;
  for (int race = 1; race <= races; ++race) {
    testing::O1Spec spec;
    spec.meeting = "03";
    spec.day =
        (race / 12 % 12 < 9 ? "0" : "") + std::to_string(race / 12 % 12 + 1);
    spec.race_number =
        (race % 12 < 9 ? "0" : "") + std::to_string(race % 12 + 1);
    // Twelve races a racecourse on the one day.
    const int course = race / 12 % 10 + 1;
    spec.course_code = (course < 10 ? "0" : "") + std::to_string(course);
    spec.horses = testing::o1_entries(testing::nakayama_odds());
    const std::string record = testing::o1_record(spec);
    o1 += record.substr(0, 900) + "\r\n" + record + "\r\n";
    testing::HrSpec result;
    result.kai = "03";
    result.day = spec.day;
    result.course_code = spec.course_code;
    result.race_number = spec.race_number;
    result.win = {{"07", 1540}};
    hr += testing::hr_record(result) + "\r\n";
  }
  write_file(folder.file("o1.txt"), o1);
  write_file(folder.file("hr.txt"), hr);
  ASSERT_EQ(run_program(KESTRAMO_IMPORT_BINARY,
                        {"--skip-malformed", folder.file("o1.txt"),
                         folder.file("odds.txt")})
                .status,
            0);
  ASSERT_EQ(run_program(KESTRAMO_BINARY,
                        {folder.file("odds.txt"), folder.file("report.txt")})
                .status,
            0);
}

// The write-failed message, naming the file where `path` is given.
std::string write_failed(long long error, const std::string& path = "") {
  return "KESTRAMO: " + (path.empty() ? "" : path + ": ") +
         sjis("出力ﾌｧｲﾙ書込み処理が異常終了しました。 (") +
         std::to_string(error) + "; " + error_text(static_cast<int>(error)) +
         ")\r\n";
}

TEST(OutputFaults, AFileSizeLimitIsAMessageAndLeavesNoHalfOutput) {
  if (!child_limits_supported()) GTEST_SKIP() << "no file size limit here";
  TemporaryFolder folder;
  write_inputs(folder);
  struct Row {
    const char* name;
    const char* program;
    std::vector<std::string> arguments;
    std::string output;
  };
  const Row rows[] = {
      {"import",
       KESTRAMO_IMPORT_BINARY,
       {"--skip-malformed", folder.file("o1.txt"), folder.file("new.txt")},
       folder.file("new.txt")},
      {"backtest",
       KESTRAMO_BACKTEST_BINARY,
       {folder.file("report.txt"), folder.file("hr.txt"),
        folder.file("settled.txt")},
       folder.file("settled.txt")},
      {"view",
       KESTRAMO_VIEW_BINARY,
       {"--results", folder.file("hr.txt"), folder.file("report.txt"),
        folder.file("page.html")},
       folder.file("page.html")},
      // Ten settings listed at length: an output far past the limit.
      {"sweep",
       KESTRAMO_SWEEP_BINARY,
       {"--index-line", "0:100:1", "--min-bets", "0", folder.file("odds.txt"),
        folder.file("hr.txt"), folder.file("swept.txt")},
       folder.file("swept.txt")},
  };
  testing::CommandOptions limited;
  limited.file_size_limit = 2000;
  for (const Row& row : rows) {
    const auto result = run_program(row.program, row.arguments, limited);
    EXPECT_EQ(result.signal, 0) << row.name;
    EXPECT_EQ(result.status, 1) << row.name;
    EXPECT_TRUE(result.errors.ends_with(write_failed(EFBIG, row.output)))
        << row.name << ": " << result.errors;
    EXPECT_FALSE(std::filesystem::exists(row.output)) << row.name;
  }
}

// Results of more records than memory holds under a memory limit: each
// program that settles says so and leaves no output behind.
TEST(OutputFaults, AFailedAllocationIsAMessageAndLeavesNoOutput) {
  if (!memory_limits_supported()) GTEST_SKIP() << "no memory limit";
  TemporaryFolder folder;
  write_file(folder.file("odds.txt"),
             testing::race_block("第3回中山8日 11R  2026/12/20",
                                 testing::nakayama_eleventh()));
  ASSERT_EQ(testing::run_kestramo(
                {folder.file("odds.txt"), folder.file("report.txt")})
                .status,
            0);
  const std::string record = testing::nakayama_hr_line();
  std::string hr;
  hr.reserve(record.size() * 100000);
  for (int copy = 0; copy < 100000; ++copy) hr += record;
  write_file(folder.file("hr.txt"), hr);
  hr.clear();
  struct Run {
    const char* program;
    std::vector<std::string> arguments;
    std::string output;
  };
  const Run runs[] = {
      {KESTRAMO_BACKTEST_BINARY,
       {folder.file("report.txt"), folder.file("hr.txt"),
        folder.file("out.txt")},
       folder.file("out.txt")},
      {KESTRAMO_VIEW_BINARY,
       {"--results", folder.file("hr.txt"), folder.file("report.txt"),
        folder.file("page.html")},
       folder.file("page.html")},
      {KESTRAMO_SWEEP_BINARY,
       {folder.file("odds.txt"), folder.file("hr.txt"),
        folder.file("sweep.txt")},
       folder.file("sweep.txt")},
      {KESTRAMO_MODEL_BINARY,
       {folder.file("odds.txt"), folder.file("hr.txt"),
        folder.file("model.txt")},
       folder.file("model.txt")},
  };
  for (const Run& run : runs) {
    testing::CommandOptions options;
    options.program = run.program;
    options.address_space_limit = 24 * 1024 * 1024;
    const auto result = testing::run_kestramo(run.arguments, options);
    EXPECT_EQ(result.signal, 0) << run.program;
    EXPECT_EQ(result.status, 1) << run.program;
    EXPECT_TRUE(result.errors.ends_with(
        sjis("ゾルテア: ﾒﾓﾘ不足により処理を中断しました。\r\n")))
        << run.program << result.errors;
    EXPECT_FALSE(std::filesystem::exists(run.output)) << run.program;
  }
}

TEST(OutputFaults, AReportWithoutEvenTheBannerIsRemoved) {
  if (!child_limits_supported()) GTEST_SKIP() << "no file size limit here";
  TemporaryFolder folder;
  write_inputs(folder);
  testing::CommandOptions limited;
  limited.file_size_limit = 200;  // below the banner's 208 bytes
  const auto result =
      run_program(KESTRAMO_BINARY,
                  {folder.file("odds.txt"), folder.file("new.txt")}, limited);
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.errors.ends_with(write_failed(EFBIG)));
  EXPECT_FALSE(std::filesystem::exists(folder.file("new.txt")));
  // So the same run goes through once there is room.
  EXPECT_EQ(run_program(KESTRAMO_BINARY,
                        {folder.file("odds.txt"), folder.file("new.txt")})
                .status,
            0);
  EXPECT_EQ(read_file(folder.file("new.txt")),
            read_file(folder.file("report.txt")));
}

TEST(OutputFaults, AClosedErrorStreamLetsTheRunFinishItsOutputsWhole) {
  if (!child_limits_supported()) GTEST_SKIP() << "no pipes to close here";
  TemporaryFolder folder;
  // More messages and race headers than a pipe holds, so that the run is
  // still writing them when the pipe loses its reader.
  write_inputs(folder, 6000);
  testing::CommandOptions closing;
  // The banner and a line or two, as `2>&1 | head -n 5` lets through.
  closing.close_errors_after = 300;
  const auto imported = run_program(
      KESTRAMO_IMPORT_BINARY,
      {"--skip-malformed", folder.file("o1.txt"), folder.file("new.txt")},
      closing);
  EXPECT_EQ(imported.signal, 0);
  EXPECT_EQ(imported.status, 0);
  // Compared whole, not printed: the files are megabytes.
  EXPECT_TRUE(read_file(folder.file("new.txt")) ==
              read_file(folder.file("odds.txt")));
  const auto analysed = run_program(
      KESTRAMO_BINARY, {folder.file("odds.txt"), folder.file("new-report.txt")},
      closing);
  EXPECT_EQ(analysed.signal, 0);
  EXPECT_EQ(analysed.status, 0);
  EXPECT_TRUE(read_file(folder.file("new-report.txt")) ==
              read_file(folder.file("report.txt")));
}

TEST(OutputFaults, TheRunThatLosesARaceForThePathIsToldItExists) {
  TemporaryFolder folder;
  write_inputs(folder);
  const std::string exists = sjis("指定された出力ﾌｧｲﾙは既に存在します。");
  for (int attempt = 0; attempt < 40; ++attempt) {
    const std::string path = folder.file("race-" + std::to_string(attempt));
    testing::CommandResult results[2];
    std::thread first([&] {
      results[0] =
          run_program(KESTRAMO_BINARY, {folder.file("odds.txt"), path});
    });
    results[1] = run_program(KESTRAMO_BINARY, {folder.file("odds.txt"), path});
    first.join();
    ASSERT_EQ(results[0].status + results[1].status, 1) << attempt;
    const testing::CommandResult& loser =
        results[0].status == 1 ? results[0] : results[1];
    EXPECT_NE(loser.errors.find(exists), std::string::npos) << loser.errors;
    EXPECT_EQ(read_file(path), read_file(folder.file("report.txt")));
  }
}

}  // namespace
}  // namespace zoltea
