// The walk-forward tested as such: on three generated seasons, each period's
// chosen setting and its figures equal an independent brute force, every
// setting of a small grid run through kestramo and the backtest on the
// earlier seasons' races, the best taken by the chosen types' 回収率 among
// those of at least the fewest bets, then run on the period's own races.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "report/screening_line.h"
#include "support/command_runner.h"
#include "support/season_files.h"
#include "support/two_programs.h"

namespace zoltea {
namespace {

using testing::read_file;
using testing::run_program;
using testing::TemporaryFolder;

void import(const std::vector<std::string>& o1, const std::string& odds) {
  std::vector<std::string> arguments = o1;
  arguments.push_back(odds);
  ASSERT_EQ(run_program(KESTRAMO_IMPORT_BINARY, arguments).status, 0);
}

// The O1 files of the years `from` up to `to` (yyyy), named yyyymmdd.txt.
std::vector<std::string> of_years(const std::vector<std::string>& o1, int from,
                                  int to) {
  std::vector<std::string> chosen;
  for (const std::string& file : o1) {
    const int year = std::stoi(file.substr(file.size() - 12, 4));
    if (year >= from && year <= to) chosen.push_back(file);
  }
  return chosen;
}

struct Sums {
  long long bets = 0, stake = 0, paid = 0;
};

TEST(WalkForward, EachPeriodIsTheBestOfTheEarlierOnesAsTheTwoProgramsFindIt) {
  TemporaryFolder folder;
  ASSERT_EQ(
      run_program(MAKE_SEASON_BINARY, {folder.file("s"), "3", "2015"}).status,
      0);
  const std::vector<std::string> o1 = testing::files_in(folder.file("s/o1"));
  const std::vector<std::string> hr = testing::files_in(folder.file("s/hr"));
  import(o1, folder.file("all.txt"));
  const std::vector<double> index_lines = {40, 50, 60};
  const std::vector<double> pair_lows = {2, 3, 4};
  const long long min_bets = 2000;
  std::vector<std::string> sweep = {"--index-line",
                                    "40:60:10",
                                    "--pair-low",
                                    "2:4:1",
                                    "--walk-forward",
                                    "year",
                                    "--min-bets",
                                    std::to_string(min_bets),
                                    "--csv",
                                    folder.file("w.csv"),
                                    folder.file("all.txt")};
  sweep.insert(sweep.end(), hr.begin(), hr.end());
  sweep.push_back(folder.file("w.txt"));
  const auto swept = run_program(KESTRAMO_SWEEP_BINARY, sweep);
  ASSERT_EQ(swept.status, 0) << swept.errors;
  // period -> bet type -> (lines, figures) of the CSV's chosen rows.
  std::map<std::string, std::map<std::string, std::vector<std::string>>> rows;
  for (const auto& row : testing::csv_rows(read_file(folder.file("w.csv")))) {
    if (row[0] != "period" || row[2] != "chosen" || row[1] == "total") continue;
    std::vector<std::string> cells(row.begin() + 3, row.begin() + 7);
    cells.insert(cells.end(), row.begin() + 8, row.begin() + 16);
    rows[row[1]][row[7]] = cells;
  }
  int compared = 0;
  for (int year : {2016, 2017}) {
    const std::string earlier = folder.file("before-" + std::to_string(year));
    import(of_years(o1, 2015, year - 1), earlier);
    // The grid in its order, the last line the fastest; of equal rates the
    // earlier setting.
    ScreeningLines best;
    double best_rate = -1;
    for (double index_line : index_lines) {
      for (double pair_low : pair_lows) {
        ScreeningLines lines;
        lines.index_line = index_line;
        lines.pair_low = pair_low;
        const auto totals =
            testing::two_programs(lines, earlier, hr, earlier + "-run");
        Sums sums;
        for (const auto& [type, figures] : totals) {
          sums.bets += std::stoll(figures[1]);
          sums.stake += std::stoll(figures[3]);
          sums.paid += std::stoll(figures[4]);
        }
        if (sums.bets < min_bets || sums.stake == 0) continue;
        const double rate = static_cast<double>(sums.paid) / sums.stake;
        if (rate > best_rate) {
          best_rate = rate;
          best = lines;
        }
      }
    }
    const std::string name = std::to_string(year);
    ASSERT_GT(best_rate, 0) << year;
    ASSERT_TRUE(rows.contains(name)) << year;
    const std::string period = folder.file("in-" + name);
    import(of_years(o1, year, year), period);
    const auto tried = testing::two_programs(best, period, hr, period + "-run");
    for (const auto& [type, figures] : rows[name]) {
      if (type == "chosen") continue;
      std::vector<std::string> expected = {
          screening_value_text(best.index_line),
          screening_value_text(best.pair_low),
          screening_value_text(best.pair_high),
          screening_value_text(best.third_above)};
      const auto found = tried.find(type);
      if (found == tried.end()) {
        EXPECT_EQ(figures[5], "0") << year << " " << type;  // no bets
        continue;
      }
      expected.insert(expected.end(), found->second.begin(),
                      found->second.end());
      EXPECT_EQ(figures, expected) << year << " " << type;
      ++compared;
    }
  }
  EXPECT_GE(compared, 4);
}

}  // namespace
}  // namespace zoltea
