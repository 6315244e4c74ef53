// The backtest's 95 % intervals tested as statistics: on fair seasons, whose
// truth is known (make_season --fair, a seed each), how often the interval
// of each bet type's total holds the truth of the bets it bought, and how
// often the paired interval of --versus holds the true difference of ◎ and
// ○. bench/interval_coverage.sh measures the same on 400 seasons.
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
#include "support/report_text.h"
#include "support/season_files.h"
#include "support/sjis.h"
#include "text/racecourses.h"

namespace zoltea {
namespace {

using testing::csv_rows;
using testing::files_in;
using testing::read_file;
using testing::run_program;
using testing::sjis;
using testing::TemporaryFolder;
using testing::write_file;

// A few dozen seasons of 30 race days, the fewest over which BCa is meant to
// hold its level (stats/rate_intervals.h); on these it holds the truth about
// 92 times in 100.
constexpr int SEASONS = 40;
constexpr const char* RACE_DAYS = "30";

// An interval in percent (points for a difference), and the truth it
// should hold.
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
  std::string fault;                   // what went wrong, empty when nothing
  std::map<std::string, Held> totals;  // by bet type
  std::map<std::string, Held> differences;  // ◎ less ○, by bet type
};

// Shift_JIS words of the outputs, made once before the threads start.
struct Words {
  std::string pick_line = sjis("【単勝・複勝】 ");
  std::string pick_gap = sjis("番  ");
};

// The report with ◎'s horse and ○'s swapped on every 【単勝・複勝】 line,
// so that `--marks ◎` buys ○'s horse in it; or empty.
std::string swapped(std::string report, const Words& words) {
  const std::string head = "\r\n" + words.pick_line;
  for (std::size_t at = report.find(head); at != std::string::npos;
       at = report.find(head, at + 1)) {
    const std::size_t first = at + head.size();
    const std::size_t second = first + 2 + words.pick_gap.size();
    if (report.compare(first + 2, words.pick_gap.size(), words.pick_gap) != 0)
      return {};
    std::swap_ranges(report.begin() + static_cast<long>(first),
                     report.begin() + static_cast<long>(first + 2),
                     report.begin() + static_cast<long>(second));
  }
  return report;
}

// One season made, screened and settled as bench/interval_coverage.sh does
// it, in `folder`: --refunds count, because the truth counts a refund as
// its stake paid back.
SeasonFigures season_figures(const std::string& folder, int seed,
                             const Words& words) {
  SeasonFigures figures;
  // Named, not a default argument: GCC 12 for Windows takes the inlined
  // temporary's strings for uninitialized.
  const testing::CommandOptions plain;
  const auto run = [&](const std::string& program,
                       const std::vector<std::string>& arguments) {
    const auto result = run_program(program, arguments, plain);
    if (result.status != 0 && figures.fault.empty())
      figures.fault = program + ": " + result.errors;
    return result.status == 0;
  };
  const std::string season = folder + "/season";
  if (!run(MAKE_SEASON_BINARY, {season, "1", "2015", "--days", RACE_DAYS,
                                "--fair", "--seed", std::to_string(seed)}))
    return figures;
  std::vector<std::string> import = files_in(season + "/o1");
  import.push_back(folder + "/odds.txt");
  const std::vector<std::string> hr = files_in(season + "/hr");
  const auto settle = [&](std::vector<std::string> arguments,
                          const std::string& output) {
    arguments.insert(arguments.end(), hr.begin(), hr.end());
    arguments.push_back(output);
    return run(KESTRAMO_BACKTEST_BINARY, arguments);
  };
  if (!run(KESTRAMO_IMPORT_BINARY, import) ||
      !run(KESTRAMO_BINARY,
           {"--quiet", folder + "/odds.txt", folder + "/report.txt"}) ||
      !settle(
          {"--refunds", "count", "--csv", folder + "/bets.csv", "--summary-csv",
           folder + "/summary.csv", folder + "/report.txt"},
          folder + "/backtest.txt"))
    return figures;
  const std::string other = swapped(read_file(folder + "/report.txt"), words);
  if (other.empty()) {
    figures.fault = "a 【単勝・複勝】 line of another layout";
    return figures;
  }
  write_file(folder + "/other.txt", other);
  if (!settle({"--refunds", "count", "--buy", "win,place", "--marks", "1",
               "--summary-csv", folder + "/versus-summary.csv", "--versus",
               folder + "/other.txt", folder + "/report.txt"},
              folder + "/versus.txt"))
    return figures;

  // The bets bought, by the truth's key, and each one's truth.
  struct Bet {
    std::string key, type, mark;
    double stake;
  };
  std::vector<Bet> bets;
  std::map<std::string, double> truth;
  for (const auto& cells : csv_rows(read_file(folder + "/bets.csv"))) {
    if (cells[7] == "0") continue;  // not sold
    int code = 1;
    while (code <= RACECOURSE_COUNT &&
           RACECOURSES_BY_CODE[code - 1].utf8 != cells[1])
      ++code;
    std::string type = cells[5];
    if (type.ends_with("_in_place_of_bracket_quinella"))
      type = "quinella";  // counted with the 馬連
    const std::string key = cells[0] + "," + (code < 10 ? "0" : "") +
                            std::to_string(code) + "," + cells[4] + "," + type +
                            "," + cells[6];
    bets.push_back({key, type, cells[11], std::stod(cells[7])});
    truth[key] = -1.0;
  }
  // Some 250,000 rows of which a few thousand are wanted: each row's key
  // is all before its last comma.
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
  // Stake and expected payout, by type, and by mark and type.
  std::map<std::string, std::pair<double, double>> sums, by_mark;
  for (const Bet& bet : bets) {
    const double expected = truth.at(bet.key);
    if (expected < 0.0) {
      figures.fault = "no truth for " + bet.key;
      return figures;
    }
    for (auto* add : {&sums[bet.type], &by_mark[bet.mark + bet.type]}) {
      add->first += bet.stake;
      add->second += expected * bet.stake / 100.0;
    }
  }
  const auto rate = [](const std::pair<double, double>& sum) {
    return 100.0 * sum.second / sum.first;
  };
  for (const auto& cells : csv_rows(read_file(folder + "/summary.csv"))) {
    if (cells[0] != "total") continue;
    // The join found every bet the total counts.
    if (std::stod(cells[6]) != sums[cells[2]].first) {
      figures.fault = cells[2] + ": the total's stake is not the bets'";
      return figures;
    }
    figures.totals[cells[2]] = {std::stod(cells[15]), std::stod(cells[16]),
                                rate(sums[cells[2]])};
  }
  // The difference on the races both hold, over all the periods: its
  // interval's ends where the totals have theirs.
  for (const auto& cells :
       csv_rows(read_file(folder + "/versus-summary.csv"))) {
    if (cells[0] != "versus_same_races_difference" || !cells[1].empty() ||
        (cells[2] != "win" && cells[2] != "place"))
      continue;
    figures.differences[cells[2]] = {
        std::stod(cells[15]), std::stod(cells[16]),
        rate(by_mark["1" + cells[2]]) - rate(by_mark["2" + cells[2]])};
  }
  return figures;
}

// How many of the intervals miss the truth, and how many of those of half
// the width.
struct Misses {
  int intervals = 0, missed = 0, half_missed = 0;
};

void count(Misses& misses, const Held& held) {
  ++misses.intervals;
  misses.missed += held.holds() ? 0 : 1;
  misses.half_missed += held.half_holds() ? 0 : 1;
}

// The bounds. Over 30 race days a correct interval misses the truth about
// 8 times in 100: of the 120 totals (40 seasons, three types) Binomial(120,
// 0.08) times, mean 9.6 and deviation 3.0, so that a bound of 22 misses
// passes it by four deviations. Halved about its centre (from 1.75 normal
// deviations to 0.88) it misses about 37 times in 100, Binomial(120, 0.37),
// mean 44 and deviation 5.3: the bound fails it by four deviations. The
// same bound on the intervals halved says that they are not too wide: an
// interval twice the right width, halved, is the right one and passes it.
// The 80 differences (two types) likewise: a correct interval misses
// Binomial(80, 0.07) times, mean 5.6 and deviation 2.3, one of half the
// width Binomial(80, 0.35), mean 28 and deviation 4.3; the bound 15 lies
// four and three deviations from them. The seeds are fixed, so the counts
// are the same in every run.
constexpr int MOST_TOTAL_MISSES = 22;
constexpr int MOST_DIFFERENCE_MISSES = 15;

TEST(IntervalCoverage, TheIntervalsHoldTheTruthOfFairSeasonsAsOftenAsTheySay) {
  TemporaryFolder folder;
  const Words words;
  std::vector<SeasonFigures> seasons(SEASONS);
  std::atomic<int> next = 0;
  std::vector<std::thread> workers(
      static_cast<std::size_t>(child_workers()));
  for (std::thread& worker : workers) {
    worker = std::thread([&] {
      for (int at = next++; at < SEASONS; at = next++) {
        const std::string own = folder.file(std::to_string(at + 1));
        std::filesystem::create_directory(testing::utf8_path(own));
        seasons[static_cast<std::size_t>(at)] =
            season_figures(own, at + 1, words);
        // On Windows a child started by another worker meanwhile may still
        // hold a handle it inherited to one of these files: what stays is
        // removed with the folder.
        std::error_code busy;
        std::filesystem::remove_all(testing::utf8_path(own), busy);
      }
    });
  }
  for (std::thread& worker : workers) worker.join();

  std::map<std::string, Misses> totals, differences;
  Misses all_totals, all_differences;
  for (std::size_t at = 0; at < seasons.size(); ++at) {
    const SeasonFigures& season = seasons[at];
    ASSERT_EQ(season.fault, "") << "seed " << at + 1;
    ASSERT_EQ(season.totals.size(), 3u) << "seed " << at + 1;  // 馬連 too
    ASSERT_EQ(season.differences.size(), 2u) << "seed " << at + 1;
    for (const auto& [type, held] : season.totals) {
      count(totals[type], held);
      count(all_totals, held);
    }
    for (const auto& [type, held] : season.differences) {
      count(differences[type], held);
      count(all_differences, held);
    }
  }
  std::string by_type;
  for (const auto& [name, misses] :
       {std::pair{"total ", &totals}, std::pair{"◎ - ○ ", &differences}}) {
    for (const auto& [type, missed] : *misses) {
      by_type += name + type + ": " + std::to_string(missed.missed) + " of " +
                 std::to_string(missed.intervals) + " missed, halved " +
                 std::to_string(missed.half_missed) + "\n";
    }
  }
  EXPECT_LE(all_totals.missed, MOST_TOTAL_MISSES) << by_type;
  EXPECT_GT(all_totals.half_missed, MOST_TOTAL_MISSES) << by_type;
  EXPECT_LE(all_differences.missed, MOST_DIFFERENCE_MISSES) << by_type;
  EXPECT_GT(all_differences.half_missed, MOST_DIFFERENCE_MISSES) << by_type;
}

}  // namespace
}  // namespace zoltea
