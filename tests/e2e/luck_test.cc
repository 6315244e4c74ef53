// The sweep's test of luck on the real binaries and generated seasons: as a
// statistic, on fair seasons (every setting of the named grid the same true
// 回収率) it rejects at 5 % no more often than a correct test may, and on
// seasons with the planted edge it finds the edge in most of them, PBO high
// on the one and low on the other; as outputs, its section in the text and
// its facts in the CSV say the same, which kestramo-view reads, the same
// bytes run after run on every core, and with --resamples 0 every other
// byte is that of the run with the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/command_runner.h"
#include "support/season_files.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::read_file;
using testing::run_program;
using testing::sjis;
using testing::TemporaryFolder;

const std::vector<std::string> NAMED_GRID = {"--bet-types", "win",
                                             "--index-line", "20:60:5"};

// The run facts of a sweep's CSV, by name.
std::map<std::string, std::string> run_facts(const std::string& csv) {
  std::map<std::string, std::string> facts;
  for (const auto& row : testing::csv_rows(csv)) {
    if (row[0] == "run") facts[row[16]] = row[17];
  }
  return facts;
}

// One trial: `seasons` seasons made with `options` and the seed `seed`,
// imported and swept with `sweep_options` and the same seed, in `folder`;
// the facts of its CSV, or what went wrong.
struct Trial {
  std::string fault;
  std::map<std::string, std::string> facts;
};

Trial trial(const std::string& folder, int seed, int seasons,
            const std::vector<std::string>& options,
            const std::vector<std::string>& sweep_options) {
  Trial made;
  const auto run = [&](const std::string& program,
                       const std::vector<std::string>& arguments) {
    const auto result = run_program(program, arguments);
    if (result.status != 0 && made.fault.empty())
      made.fault = program + ": " + result.errors;
    return result.status == 0;
  };
  std::vector<std::string> make = {folder + "/season", std::to_string(seasons),
                                   "2015", "--seed", std::to_string(seed)};
  make.insert(make.end(), options.begin(), options.end());
  if (!run(MAKE_SEASON_BINARY, make)) return made;
  std::vector<std::string> import = testing::files_in(folder + "/season/o1");
  import.push_back(folder + "/odds.txt");
  if (!run(KESTRAMO_IMPORT_BINARY, import)) return made;
  std::vector<std::string> sweep = sweep_options;
  sweep.insert(sweep.end(), {"--seed", std::to_string(seed), "--csv",
                             folder + "/sweep.csv", folder + "/odds.txt"});
  const std::vector<std::string> hr = testing::files_in(folder + "/season/hr");
  sweep.insert(sweep.end(), hr.begin(), hr.end());
  sweep.push_back(folder + "/sweep.txt");
  if (run(KESTRAMO_SWEEP_BINARY, sweep))
    made.facts = run_facts(read_file(folder + "/sweep.csv"));
  return made;
}

// `count` trials of seeds 1 to `count`, a few at once.
std::vector<Trial> trials(int count, int seasons,
                          const std::vector<std::string>& options,
                          const std::vector<std::string>& sweep_options) {
  TemporaryFolder folder;
  std::vector<Trial> made(static_cast<std::size_t>(count));
  std::atomic<int> next = 0;
  std::vector<std::thread> workers(
      static_cast<std::size_t>(child_workers()));
  for (std::thread& worker : workers) {
    worker = std::thread([&] {
      for (int at = next++; at < count; at = next++) {
        const std::string own = folder.file(std::to_string(at + 1));
        std::filesystem::create_directory(testing::utf8_path(own));
        made[static_cast<std::size_t>(at)] =
            trial(own, at + 1, seasons, options, sweep_options);
        // On Windows a child started by another worker meanwhile may still
        // hold a handle it inherited to one of these files: what stays is
        // removed with the folder.
        std::error_code busy;
        std::filesystem::remove_all(testing::utf8_path(own), busy);
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  return made;
}

struct Rejections {
  int tested = 0;
  int rejected = 0;  // p below 0.05
  double mean_pbo = 0.0;
};

Rejections rejections(const std::vector<Trial>& made) {
  Rejections counts;
  for (const Trial& one : made) {
    EXPECT_EQ(one.fault, "");
    if (!one.facts.contains("spa_p_value") || !one.facts.contains("pbo"))
      continue;
    ++counts.tested;
    counts.rejected += std::stod(one.facts.at("spa_p_value")) < 0.05 ? 1 : 0;
    counts.mean_pbo += std::stod(one.facts.at("pbo"));
  }
  if (counts.tested > 0) counts.mean_pbo /= counts.tested;
  return counts;
}

// The most rejections of `trials` that a test of size 5 % gives but once
// in a thousand runs or less: the least k with P(X > k) <= 0.001, X
// binomial(trials, 0.05).
int most_rejections(int trials) {
  double below = 0.0;
  for (int k = 0; k <= trials; ++k) {
    below += std::exp(std::lgamma(trials + 1.0) - std::lgamma(k + 1.0) -
                      std::lgamma(trials - k + 1.0) + k * std::log(0.05) +
                      (trials - k) * std::log(0.95));
    if (1.0 - below <= 0.001) return k;
  }
  return trials;
}

// The test as a statistic, on seasons whose truth is known: a suite the
// memcheck run leaves out (scripts/test.sh), as it checks figures over many
// seasons, not memory.
TEST(SweepLuckOnKnownTruth, OnFairSeasonsItRejectsNoMoreThanACorrectTestMay) {
  // Thirty seasons of 48 race days, every setting of the grid the same true
  // 回収率 (within 0.1 points); a season where no setting differs enough
  // from the own one gives no test. Thirty trials tell a test that rejects
  // in a third of them from a sound one, not 5 % from 10 %: bench/luck.sh
  // measures the size on 1,000 whole seasons.
  std::vector<std::string> sweep = NAMED_GRID;
  sweep.insert(sweep.end(), {"--min-bets", "40"});
  const Rejections fair =
      rejections(trials(30, 1, {"--fair", "--days", "48"}, sweep));
  ASSERT_GE(fair.tested, 25);
  EXPECT_LE(fair.rejected, most_rejections(fair.tested))
      << fair.rejected << " of " << fair.tested;
  // The in-sample best is no better than the rest out of sample: at or
  // below the median about half the time, the nested lines' ties counted
  // as overfit.
  EXPECT_GE(fair.mean_pbo, 0.4) << fair.mean_pbo;
}

TEST(SweepLuckOnKnownTruth, OnSeasonsWithThePlantedEdgeItFindsItInMost) {
  // Eight trials of two seasons: the setting 25 some 10 points above the own
  // setting, which one season of win bets shows in about 9 of 10 and two in
  // about 49 of 50 (bench/luck.sh).
  const Rejections edge = rejections(trials(8, 2, {"--edge"}, NAMED_GRID));
  ASSERT_EQ(edge.tested, 8);
  EXPECT_GE(edge.rejected, 6);
  EXPECT_LE(edge.mean_pbo, 0.2) << edge.mean_pbo;
}

// A generated season, its O1 files imported: the sweep's outputs.
class LuckOutputs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TemporaryFolder;
    hr_ = testing::generated_season(*folder_);
  }
  static void TearDownTestSuite() { delete folder_; }

  struct Outputs {
    std::string text, csv;
  };

  // The sweep with `options` on the season, its text and CSV.
  static Outputs sweep(std::vector<std::string> options,
                       const std::string& name) {
    const std::string stem = folder_->file(name);
    options.insert(options.end(),
                   {"--csv", stem + ".csv", folder_->file("odds.txt")});
    options.insert(options.end(), hr_.begin(), hr_.end());
    options.push_back(stem + ".txt");
    const auto run = run_program(KESTRAMO_SWEEP_BINARY, options);
    EXPECT_EQ(run.status, 0) << run.errors;
    return {read_file(stem + ".txt"), read_file(stem + ".csv")};
  }

  static TemporaryFolder* folder_;
  static std::vector<std::string> hr_;
};

TemporaryFolder* LuckOutputs::folder_ = nullptr;
std::vector<std::string> LuckOutputs::hr_;

const std::vector<std::string> GRID = {
    "--index-line", "30:70:10", "--pair-low", "2:4:1", "--min-bets", "50"};

// The section of the test of luck: its head, its lines, up to the rule
// that ends the output.
std::string luck_section(const std::string& text) {
  const std::string rule = std::string(79, '=') + "\r\n";
  const std::size_t title = text.find(sjis("【偶然の検定】"));
  if (title == std::string::npos) return {};
  const std::size_t start = text.rfind("\r\n" + rule, title);
  return text.substr(start, text.size() - rule.size() - start);
}

TEST_F(LuckOutputs, TheTextAndTheCsvSayTheSameAndThePageReadsIt) {
  std::vector<std::string> options = GRID;
  options.insert(options.end(), {"--train-until", "2015-06-30"});
  const Outputs run = sweep(options, "until");
  const std::string section = luck_section(run.text);
  const std::map<std::string, std::string> facts = run_facts(run.csv);
  for (const char* fact :
       {"resamples", "seed", "spa_block_length", "spa_race_days",
        "spa_settings", "spa_statistic", "spa_p_value", "pbo_settings", "pbo",
        "pbo_splits", "out_of_sample_difference_low",
        "out_of_sample_difference_high"}) {
    EXPECT_TRUE(facts.contains(fact)) << fact;
  }
  EXPECT_EQ(facts.at("resamples"), "2000");
  EXPECT_EQ(facts.at("spa_block_length"), "1.0");
  EXPECT_EQ(facts.at("pbo_splits"), "12870");
  const double p = std::stod(facts.at("spa_p_value"));
  EXPECT_GE(p, 0.0);
  EXPECT_LE(p, 1.0);
  EXPECT_LE(std::stod(facts.at("out_of_sample_difference_low")),
            std::stod(facts.at("out_of_sample_difference_high")));
  const std::string expected_lines[] = {
      sjis("SPA検定のp値          ") + facts.at("spa_p_value") +
          sjis("  HansenのSPA_c  比べた基準 ") + facts.at("spa_settings") +
          sjis("通り(既定の基準と収支の違う日が8日以上)  レース日 ") +
          facts.at("spa_race_days") + sjis("日\r\n"),
      sjis("ブートストラップ      レース日ごとに独立(iid)  再標本 2000回  "
           "シード 0\r\n"),
      sjis("過剰適合の確率(PBO)   ") + facts.at("pbo") +
          sjis("  標本内の1位が標本外で中位以下になる割合  基準 ") +
          facts.at("pbo_settings") + sjis("通り  CSCV 12870通りの分け方\r\n"),
      sjis("標本外の回収率の差    ") +
          facts.at("out_of_sample_difference_low") + sjis(" ～ ") +
          facts.at("out_of_sample_difference_high") +
          sjis("ポイント  95%区間、選んだ基準 - 既定の基準\r\n"),
      sjis(p < 0.05 ? "読み方: p値が0.05未満なので"
                    : "読み方: p値が0.05以上なので"),
  };
  for (const std::string& line : expected_lines)
    EXPECT_NE(section.find(line), std::string::npos) << line << section;

  const auto page = run_program(
      KESTRAMO_VIEW_BINARY,
      {"--sweep", folder_->file("until.csv"), folder_->file("until.html")});
  EXPECT_EQ(page.status, 0) << page.errors;
}

TEST_F(LuckOutputs, TheSameFilesGiveTheSameBytesRunAfterRun) {
  std::vector<std::string> options = GRID;
  options.insert(options.end(), {"--walk-forward", "month", "--seed", "7"});
  const Outputs first = sweep(options, "walk-1");
  const Outputs second = sweep(options, "walk-2");
  EXPECT_NE(luck_section(first.text).find(sjis("標本外の回収率の差")),
            std::string::npos);
  EXPECT_TRUE(first.text == second.text);
  EXPECT_TRUE(first.csv == second.csv);
  // Another seed draws other resamples.
  options.back() = "8";
  EXPECT_FALSE(sweep(options, "walk-3").csv == first.csv);
}

TEST_F(LuckOutputs, WithoutResamplesEveryOtherByteIsThatOfTheRunWithTheTest) {
  for (const char* split : {"", "--train-until"}) {
    std::vector<std::string> options = GRID;
    if (*split != '\0') options.insert(options.end(), {split, "2015-06-30"});
    const std::string name = *split != '\0' ? "split" : "whole";
    const Outputs tested = sweep(options, name + "-tested");
    options.insert(options.end(), {"--resamples", "0"});
    const Outputs untested = sweep(options, name + "-untested");

    const std::string section = luck_section(untested.text);
    EXPECT_EQ(
        section,
        "\r\n" + std::string(79, '=') + "\r\n" +
            sjis("【偶然の検定】 標本内の上位が既定の基準に勝るのは偶然"
                 "かを調べた値です\r\n") +
            std::string(79, '=') + "\r\n" +
            sjis(*split != '\0' ? "検定と標本外の差の区間は、" : "検定は、") +
            sjis("--resamples 0のため、求めていません。\r\n"))
        << name;
    std::string without = untested.text;
    without.erase(without.find(section), section.size());
    std::string tested_without = tested.text;
    tested_without.erase(tested_without.find(luck_section(tested.text)),
                         luck_section(tested.text).size());
    EXPECT_TRUE(without == tested_without) << name;

    // The CSV: the facts of the test last, after every row of today's.
    const std::string said =
        "run,,,,,,,,,,,,,,,,spa_not_run,no_resamples,\r\n"
        "run,,,,,,,,,,,,,,,,pbo_not_run,no_resamples,\r\n" +
        std::string(*split != '\0'
                        ? "run,,,,,,,,,,,,,,,,out_of_sample_difference_not_run,"
                          "no_resamples,\r\n"
                        : "");
    ASSERT_TRUE(untested.csv.ends_with(said)) << name;
    const std::string rows =
        untested.csv.substr(0, untested.csv.size() - said.size());
    const std::size_t first_fact =
        tested.csv.find("run,,,,,,,,,,,,,,,,resamples,");
    ASSERT_NE(first_fact, std::string::npos) << name;
    EXPECT_TRUE(tested.csv.substr(0, first_fact) == rows) << name;
  }
}

// A signal while the test of luck draws its 100,000 resamples on every
// core, once the CSV holds every row of the grid: the run stops there as
// on any interrupt (the message, the signal's status, no output left),
// its resampling cut short rather than waited for. A suite of its own,
// which the memcheck run leaves out (scripts/test.sh): so many resamples
// under memcheck would take minutes.
TEST(LuckInterrupt, ASignalDuringTheTestOfLuckStopsTheRun) {
#ifdef _WIN32
  GTEST_SKIP() << "no POSIX signals to send a child here";
#else
  TemporaryFolder folder;
  const std::vector<std::string> hr = testing::generated_season(folder, "10");
  const auto arguments = [&](const std::string& resamples,
                             const std::string& name) {
    std::vector<std::string> all = {"--resamples",
                                    resamples,
                                    "--index-line",
                                    "20:80:2",
                                    "--pair-low",
                                    "1:5:0.25",
                                    "--csv",
                                    folder.file(name + ".csv"),
                                    folder.file("odds.txt")};
    all.insert(all.end(), hr.begin(), hr.end());
    all.push_back(folder.file(name + ".txt"));
    return all;
  };
  // The grid's rows, the same with resamples as without: all of the CSV up
  // to the rows of the test.
  ASSERT_EQ(
      run_program(KESTRAMO_SWEEP_BINARY, arguments("0", "untested")).status, 0);
  const std::string untested = read_file(folder.file("untested.csv"));
  const std::size_t last_setting = untested.rfind("\nsetting,");
  ASSERT_NE(last_setting, std::string::npos);
  const std::size_t grid_rows = untested.find('\n', last_setting + 1) + 1;

  testing::CommandOptions options;
  options.signal = SIGINT;
  options.signal_once_written = folder.file("stopped.csv");
  options.written_at_least = static_cast<long long>(grid_rows);
  const auto stopped = run_program(KESTRAMO_SWEEP_BINARY,
                                   arguments("100000", "stopped"), options);
  EXPECT_EQ(stopped.signal, SIGINT) << stopped.errors;
  EXPECT_TRUE(stopped.errors.ends_with(
      sjis("ゾルテア: 割込みにより処理を中断しました。\r\n")))
      << stopped.errors;
  EXPECT_FALSE(std::filesystem::exists(folder.file("stopped.csv")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("stopped.txt")));
#endif
}

}  // namespace
}  // namespace zoltea
