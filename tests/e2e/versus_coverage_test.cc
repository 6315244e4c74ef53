// The whole-strategy difference of kestramo-backtest --versus tested as a
// statistic: on seasons whose truth is known in both cases of late money
// (make_season --fair --snapshots 3, informed; with --uninformed-late,
// uninformed), a report of the last 中間 odds against one of the final odds,
// how often the interval of the difference on the race days both cover
// holds the difference of the two reports' truths there.
// bench/versus_coverage.sh measures the same on 200 seasons of each case.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/command_runner.h"
#include "support/season_files.h"
#include "text/racecourses.h"

namespace zoltea {
namespace {

using testing::csv_rows;
using testing::files_in;
using testing::read_file;
using testing::run_program;
using testing::TemporaryFolder;

// A few dozen seasons of 30 race days of each case, in about four seconds.
constexpr int SEASONS = 40;
constexpr const char* RACE_DAYS = "30";
const char* const TYPES[] = {"win", "place", "quinella"};

// The difference's interval in points, and the truth it should hold.
struct Held {
  double low = 0.0, high = 0.0, truth = 0.0;

  bool holds() const { return low <= truth && truth <= high; }
  // The interval of half the width about the same centre.
  bool half_holds() const {
    const double centre = (low + high) / 2.0, reach = (high - low) / 4.0;
    return centre - reach <= truth && truth <= centre + reach;
  }
};

struct SeasonFigures {
  std::string fault;                        // empty when nothing went wrong
  std::map<std::string, Held> differences;  // by bet type
};

// A report's bets by the truth's key, with their stake and date.
struct Bet {
  std::string key, type, date;
  double stake;
};

std::vector<Bet> bets_of(const std::string& csv, std::string& first_day,
                         std::string& last_day) {
  std::vector<Bet> bets;
  for (const auto& cells : csv_rows(csv)) {
    if (first_day.empty() || cells[0] < first_day) first_day = cells[0];
    if (last_day.empty() || cells[0] > last_day) last_day = cells[0];
    if (cells[7] == "0") continue;  // not sold
    int code = 1;
    while (code <= RACECOURSE_COUNT &&
           RACECOURSES_BY_CODE[code - 1].utf8 != cells[1])
      ++code;
    std::string type = cells[5];
    if (type.ends_with("_in_place_of_bracket_quinella"))
      type = "quinella";  // counted with the 馬連
    const std::string code_text = (code < 10 ? "0" : "") + std::to_string(code);
    bets.push_back({cells[0] + "," + code_text + "," + cells[4] + "," + type +
                        "," + cells[6],
                    type, cells[0], std::stod(cells[7])});
  }
  return bets;
}

// One season of a case made, imported at the final odds and the last 中間
// ones, screened on each, and the bet-time report settled against the
// final one, as bench/versus_coverage.sh does it.
SeasonFigures season_figures(const std::string& folder, bool uninformed,
                             int seed) {
  SeasonFigures figures;
  const testing::CommandOptions plain;
  const auto run = [&](const std::string& program,
                       const std::vector<std::string>& arguments) {
    const auto result = run_program(program, arguments, plain);
    if (result.status != 0 && figures.fault.empty())
      figures.fault = program + ": " + result.errors;
    return result.status == 0;
  };
  const std::string season = folder + "/season";
  std::vector<std::string> make = {
      season,   "1",           "2015", "--days", RACE_DAYS,
      "--fair", "--snapshots", "3",    "--seed", std::to_string(seed)};
  if (uninformed) make.push_back("--uninformed-late");
  if (!run(MAKE_SEASON_BINARY, make)) return figures;
  const std::vector<std::string> o1 = files_in(season + "/o1");
  const std::vector<std::string> hr = files_in(season + "/hr");
  for (const char* rule : {"final", "last-interim"}) {
    std::vector<std::string> import = {"--snapshot", rule};
    import.insert(import.end(), o1.begin(), o1.end());
    import.push_back(folder + "/" + rule + ".txt");
    if (!run(KESTRAMO_IMPORT_BINARY, import) ||
        !run(KESTRAMO_BINARY, {"--quiet", folder + "/" + rule + ".txt",
                               folder + "/" + rule + "-report.txt"}))
      return figures;
  }
  const auto settle = [&](std::vector<std::string> arguments,
                          const std::string& report) {
    arguments.push_back(folder + "/" + report + "-report.txt");
    arguments.insert(arguments.end(), hr.begin(), hr.end());
    arguments.push_back(folder + "/" + report + "-backtest.txt");
    return run(KESTRAMO_BACKTEST_BINARY, arguments);
  };
  if (!settle({"--refunds", "count", "--csv", folder + "/final-bets.csv"},
              "final") ||
      !settle({"--refunds", "count", "--csv", folder + "/bet-time-bets.csv",
               "--summary-csv", folder + "/summary.csv", "--versus",
               folder + "/final-report.txt"},
              "last-interim"))
    return figures;

  // Each report's bets, and the race days both cover.
  std::string first[2], last[2];
  const std::vector<Bet> sides[2] = {
      bets_of(read_file(folder + "/bet-time-bets.csv"), first[0], last[0]),
      bets_of(read_file(folder + "/final-bets.csv"), first[1], last[1])};
  const std::string from = std::max(first[0], first[1]);
  const std::string to = std::min(last[0], last[1]);
  std::map<std::string, double> truth;
  for (const auto& side : sides)
    for (const Bet& bet : side) truth[bet.key] = -1.0;
  for (const std::string& file : files_in(season + "/truth")) {
    const std::string text = read_file(file);
    std::size_t at = text.find('\n');
    while (at != std::string::npos && at + 1 < text.size()) {
      const std::size_t end = text.find('\n', at + 1);
      const std::size_t comma = text.rfind(',', end);
      const auto wanted = truth.find(text.substr(at + 1, comma - at - 1));
      if (wanted != truth.end())
        wanted->second = std::stod(text.substr(comma + 1, end - comma - 1));
      at = end;
    }
  }
  // Stake and expected payout by side and type, on the days both cover.
  std::map<std::string, std::pair<double, double>> sums[2];
  for (int side = 0; side < 2; ++side) {
    for (const Bet& bet : sides[side]) {
      if (bet.date < from || bet.date > to) continue;
      const double expected = truth.at(bet.key);
      if (expected < 0.0) {
        figures.fault = "no truth for " + bet.key;
        return figures;
      }
      sums[side][bet.type].first += bet.stake;
      sums[side][bet.type].second += expected * bet.stake / 100.0;
    }
  }
  const auto rate = [](const std::pair<double, double>& sum) {
    return 100.0 * sum.second / sum.first;
  };
  for (const auto& cells : csv_rows(read_file(folder + "/summary.csv"))) {
    if (cells[0] != "versus_same_days_difference" || !cells[1].empty() ||
        std::find(std::begin(TYPES), std::end(TYPES), cells[2]) ==
            std::end(TYPES))
      continue;
    if (cells[15].empty()) {
      figures.fault = cells[2] + ": no interval";
      return figures;
    }
    figures.differences[cells[2]] = {
        std::stod(cells[15]), std::stod(cells[16]),
        rate(sums[0][cells[2]]) - rate(sums[1][cells[2]])};
  }
  return figures;
}

// The bounds. Over 30 race days a correct interval misses the truth about
// 9 times in 100 (BCa holds its level less well on few days; on 96 days
// bench/versus_coverage.sh finds 5 to 8): of the 240 differences (40
// seasons, two cases, three types) Binomial(240, 0.09) times, mean 22 and
// deviation 4.4, so that a bound of 40 passes it by four deviations (these
// seeds miss 23). Halved about its centre it misses about 36 times in 100,
// Binomial(240, 0.36), mean 86 and deviation 7.4 (these seeds: 87): the
// bound fails it by six deviations, and an interval twice the right width,
// halved, is the right one and passes it. The seeds are fixed, so the
// counts are the same in every run.
constexpr int MOST_MISSES = 40;

TEST(VersusCoverage, TheWholeStrategyDifferenceHoldsItsTruthInBothCases) {
  TemporaryFolder folder;
  std::vector<SeasonFigures> seasons(2 * SEASONS);
  std::atomic<int> next = 0;
  std::vector<std::thread> workers(
      static_cast<std::size_t>(child_workers()));
  for (std::thread& worker : workers) {
    worker = std::thread([&] {
      for (int at = next++; at < 2 * SEASONS; at = next++) {
        const std::string own = folder.file(std::to_string(at));
        std::filesystem::create_directory(testing::utf8_path(own));
        seasons[static_cast<std::size_t>(at)] =
            season_figures(own, at >= SEASONS, at % SEASONS + 1);
        // On Windows a child started by another worker meanwhile may still
        // hold a handle it inherited to one of these files: what stays is
        // removed with the folder.
        std::error_code busy;
        std::filesystem::remove_all(testing::utf8_path(own), busy);
      }
    });
  }
  for (std::thread& worker : workers) worker.join();

  int intervals = 0, missed = 0, half_missed = 0;
  std::map<std::string, int> missed_by;
  for (std::size_t at = 0; at < seasons.size(); ++at) {
    const SeasonFigures& season = seasons[at];
    const std::string which =
        std::string(at >= SEASONS ? "uninformed" : "informed") + " seed " +
        std::to_string(at % SEASONS + 1);
    ASSERT_EQ(season.fault, "") << which;
    ASSERT_EQ(season.differences.size(), std::size(TYPES)) << which;
    for (const auto& [type, held] : season.differences) {
      ++intervals;
      missed += held.holds() ? 0 : 1;
      half_missed += held.half_holds() ? 0 : 1;
      missed_by[(at >= SEASONS ? "uninformed " : "informed ") + type] +=
          held.holds() ? 0 : 1;
    }
  }
  std::string by_case;
  for (const auto& [name, count] : missed_by)
    by_case += name + ": " + std::to_string(count) + " missed\n";
  EXPECT_EQ(intervals, 2 * SEASONS * 3);
  EXPECT_LE(missed, MOST_MISSES) << by_case;
  EXPECT_GT(half_missed, MOST_MISSES) << by_case;
}

}  // namespace
}  // namespace zoltea
