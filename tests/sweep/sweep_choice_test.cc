// The sweep's choices: the one rule of the best setting (the fewest bets,
// a stake, ties to the earlier), the grid pass's figures before each
// period and up to --train-until, and the settings each choice takes, on a
// few races made by hand whose figures are known.
#include "sweep/sweep_choice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "settlement/sweep_csv.h"
#include "support/hand_sweeps.h"
#include "support/test_names.h"
#include "sweep/grid_pass.h"
#include "sweep/walk_forward.h"

namespace zoltea {
namespace {

using testing::add_win_race;
using testing::index_line_sweep;

Figures figures_of(long long bets, long long stake, long long paid) {
  Figures figures;
  figures.bets = bets;
  figures.stake = stake;
  figures.paid = paid;
  return figures;
}

struct ChoiceRow {
  const char* name;
  std::vector<Figures> offered;  // settings 0, 1, ... in order
  long long min_bets;
  std::vector<int> best;  // settings kept, the best first
};

void PrintTo(const ChoiceRow& row, std::ostream* out) { *out << row.name; }

class BestSettingsRule : public ::testing::TestWithParam<ChoiceRow> {};

TEST_P(BestSettingsRule, KeepsTheBestByReturnRate) {
  const ChoiceRow& row = GetParam();
  BestSettings<int> best(2, row.min_bets);
  for (std::size_t at = 0; at < row.offered.size(); ++at)
    best.offer(row.offered[at], static_cast<int>(at));
  std::vector<int> kept;
  for (const auto& ranked : best.best()) kept.push_back(ranked.setting);
  EXPECT_EQ(kept, row.best);
}

// clang-format off
const ChoiceRow CHOICE_ROWS[] = {
    {"the highest rate first", {figures_of(10, 1000, 800), figures_of(10, 1000, 900),
     figures_of(10, 1000, 700)}, 10, {1, 0}},
    {"exactly the fewest bets is enough", {figures_of(9, 900, 2000),
     figures_of(10, 1000, 1500)}, 10, {1}},
    {"one bet fewer is not", {figures_of(9, 900, 2000)}, 10, {}},
    {"of equal rates the earlier", {figures_of(10, 1000, 900), figures_of(20, 2000, 1800),
     figures_of(10, 1000, 900)}, 1, {0, 1}},
    {"no stake is no rate", {figures_of(0, 0, 0), figures_of(1, 100, 10)}, 0, {1}},
    {"a later better setting pushes out the worst", {figures_of(10, 1000, 700),
     figures_of(10, 1000, 800), figures_of(10, 1000, 750)}, 10, {1, 2}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rows, BestSettingsRule,
                         ::testing::ValuesIn(CHOICE_ROWS), testing::RowName());

// Three seasons; races with a low index pay in 2015 and 2017, those with a
// high one in 2016.
SweepRaces three_seasons() {
  SweepRaces races;
  for (int year : {2015, 2016, 2017}) {
    for (int day = 1; day <= 4; ++day) {
      const int date = year * 10000 + 500 + day;
      add_win_race(races, date, 20, year == 2016 ? 0 : 300);
      add_win_race(races, date, 45, year == 2016 ? 400 : 0);
    }
  }
  return races;
}

SweepOptions options_of(std::vector<double> index_lines, SweepSplit split,
                        int train_until = 0) {
  SweepOptions options = index_line_sweep(std::move(index_lines));
  options.split = split;
  options.train_until = train_until;
  return options;
}

std::vector<SettingResult> pass(const SweepRaces& races,
                                const SweepOptions& options,
                                const WalkForward& walk) {
  std::vector<SettingResult> results(combinations(options.grid));
  GridPass(races, options, walk).run(0, results, false);
  return results;
}

TEST(GridPass, TheFiguresBeforeEachPeriodAreThoseOfTheEarlierPeriods) {
  const SweepRaces races = three_seasons();
  const SweepOptions options =
      options_of({30, 50}, SweepSplit::walk_forward_year);
  const WalkForward walk = walk_forward_of(races, options.split);
  ASSERT_EQ(walk.periods, (std::vector<int>{2015, 2016, 2017}));
  const std::vector<SettingResult> results = pass(races, options, walk);
  // Index line 50 reports both races a day, 30 only the low ones.
  const SettingResult& both = results[1];
  ASSERT_EQ(both.before_period.size(), 3u);
  EXPECT_EQ(both.before_period[0].bets, 0);
  EXPECT_EQ(both.before_period[1].bets, 8);
  EXPECT_EQ(both.before_period[1].paid, 4 * 300);
  EXPECT_EQ(both.before_period[2].bets, 16);
  EXPECT_EQ(both.before_period[2].paid, 4 * 300 + 4 * 400);
  EXPECT_EQ(results[0].before_period[2].paid, 4 * 300);
  EXPECT_EQ(both.figures.together.bets, 24);

  SweepChoice choice(options, walk.periods.size());
  for (std::size_t at = 0; at < results.size(); ++at)
    choice.offer(at, results[at]);
  // 2016 is chosen on 2015, where line 30 made 1,200 on 400 and line 50
  // 1,200 on 800. 2017 on 2015 and 2016: line 30 made 1,200 on 800, line
  // 50 2,800 on 1,600. In sample line 30 makes 200 %, line 50 166.7 %.
  EXPECT_FALSE(choice.chosen_for(0));
  EXPECT_EQ(choice.chosen_for(1)->index_line, 30);
  EXPECT_EQ(choice.chosen_for(2)->index_line, 50);
  ASSERT_EQ(choice.best().size(), 2u);
  EXPECT_EQ(choice.best().front().setting.lines.index_line, 30);
}

TEST(GridPass, ARaceOnTheTrainingDateIsTrainedOn) {
  const SweepRaces races = three_seasons();
  for (int until : {20160504, 20160503}) {
    const SweepOptions options =
        options_of({30, 50}, SweepSplit::train_until, until);
    const std::vector<SettingResult> results = pass(races, options, {});
    const long long days_of_2016 = until % 10;
    // 2015's eight races and 2016's up to the date.
    EXPECT_EQ(results[1].train.bets, 8 + 2 * days_of_2016) << until;
    EXPECT_EQ(results[1].train.paid, 4 * 300 + 400 * days_of_2016) << until;
  }
}

TEST(WalkForward, PeriodsAreTheDatedRacesYearsOrMonthsInTimeOrder) {
  SweepRaces races;
  add_win_race(races, 0, 10, 0);
  for (int date : {20240105, 20231230, 20240201, 20240131})
    add_win_race(races, date, 10, 0);
  const WalkForward by_year =
      walk_forward_of(races, SweepSplit::walk_forward_year);
  EXPECT_EQ(by_year.periods, (std::vector<int>{2023, 2024}));
  EXPECT_EQ(by_year.period_at, (std::vector<int>{-1, 1, 0, 1, 1}));
  const WalkForward by_month =
      walk_forward_of(races, SweepSplit::walk_forward_month);
  EXPECT_EQ(by_month.periods, (std::vector<int>{202312, 202401, 202402}));
  EXPECT_EQ(by_month.period_at, (std::vector<int>{-1, 1, 0, 2, 1}));
  EXPECT_EQ(period_name(202402, SweepSplit::walk_forward_month), "2024-02");
  EXPECT_EQ(period_name(2024, SweepSplit::walk_forward_year), "2024");
}

}  // namespace
}  // namespace zoltea
