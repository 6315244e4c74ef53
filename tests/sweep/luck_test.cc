// The sweep's test of luck around the statistics: the 512 MiB rule for the
// settings' rows, the rows the pass gives (each race's money on its day),
// the settings the test takes (those the choice considers), and why it
// gives no test where it cannot, on races made by hand. The statistics
// themselves are tested as statistics in tests/stats/ and, on generated
// seasons, in tests/e2e/luck_test.cc.
#include "sweep/luck.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "support/hand_sweeps.h"
#include "support/test_names.h"

namespace zoltea {
namespace {

using testing::add_win_race;
using testing::index_line_sweep;

TEST(LuckRows, FitInHalfAGibibyte) {
  struct Row {
    std::size_t rows, days;
    bool fit;
  };
  const Row rows[] = {
      {1000, 960, true},    // ten seasons of 1,000 settings: 15 MB
      {32768, 1024, true},  // 512 MiB exactly
      {32769, 1024, false},
      {1, std::size_t{1} << 25, true},
      {2, std::size_t{1} << 25, false},
      {1000000, 0, true},
  };
  for (const Row& row : rows)
    EXPECT_EQ(rows_fit(row.rows, row.days), row.fit)
        << row.rows << " rows of " << row.days << " days";
}

SettingResult result_of(long long bets, long long stake, std::size_t days) {
  SettingResult result;
  result.valid = true;
  result.figures.together.bets = bets;
  result.figures.together.stake = stake;
  result.days.assign(days, {});
  if (days > 0) result.days[0] = {stake, 0};
  return result;
}

TEST(LuckRows, AreThoseOfTheSettingsTheChoiceConsiders) {
  ConsideredRows rows(true, 20);
  SettingResult few = result_of(9, 900, 20), unstaked = result_of(10, 0, 20),
                first = result_of(10, 1000, 20),
                second = result_of(11, 1100, 20);
  for (SettingResult* result : {&few, &first, &unstaked, &second})
    rows.offer(*result, 10);
  ASSERT_EQ(rows.rows().size(), 2u);
  EXPECT_EQ(rows.rows()[0][0].stake, 1000);
  EXPECT_EQ(rows.rows()[1][0].stake, 1100);
  EXPECT_FALSE(rows.over_memory());

  ConsideredRows not_wanted(false, 20);
  EXPECT_FALSE(not_wanted.keeping());
  not_wanted.offer(first, 10);
  EXPECT_TRUE(not_wanted.rows().empty());
}

TEST(LuckRows, OnceTheyWouldPass512MiBNoneIsKept) {
  // Rows of 2^25 days: one is 512 MiB. The rows offered are empty, since
  // only their count and the days decide.
  ConsideredRows rows(true, std::uint32_t{1} << 25);
  SettingResult results[3] = {result_of(10, 1000, 0), result_of(10, 1000, 0),
                              result_of(10, 1000, 0)};
  rows.offer(results[0], 10);
  EXPECT_EQ(rows.rows().size(), 1u);
  EXPECT_TRUE(rows.keeping());
  rows.offer(results[1], 10);
  EXPECT_TRUE(rows.over_memory());
  EXPECT_FALSE(rows.keeping());
  EXPECT_TRUE(rows.rows().empty());
  rows.offer(results[2], 10);
  EXPECT_TRUE(rows.rows().empty());
}

// `days` race days of 2015 and 2016, half each: a race of a low index that
// pays every third day and one of a high index that pays every fourth,
// each day, and on the first `rare_days` a race of index 55 that pays; then
// an undated race.
SweepRaces season(std::uint32_t days, double low_index, double high_index,
                  std::uint32_t rare_days = 0) {
  SweepRaces races;
  for (std::uint32_t day = 0; day < days; ++day) {
    const int date = (day < days / 2 ? 20150000 : 20160000) + 401 + day;
    add_win_race(races, date, low_index, day % 3 == 0 ? 330 : 0, day);
    add_win_race(races, date, high_index, day % 4 == 0 ? 380 : 0, day);
    if (day < rare_days) add_win_race(races, date, 55, 250, day);
  }
  add_win_race(races, 0, low_index, 0, days);
  return races;
}

SweepOptions options_of(std::vector<double> index_lines) {
  SweepOptions options = index_line_sweep(std::move(index_lines));
  options.settling.resamples = 200;
  return options;
}

// The run's pass, choices and test of luck, as the sweep makes them.
SweepLuckFacts luck_of_run(const SweepRaces& races,
                           const SweepOptions& options) {
  const WalkForward walk = options.split == SweepSplit::walk_forward_year
                               ? walk_forward_of(races, options.split)
                               : WalkForward{};
  std::vector<SettingResult> results(combinations(options.grid));
  ConsideredRows rows(options.settling.resamples > 0, races.days);
  GridPass(races, options, walk).run(0, results, rows.keeping());
  SweepChoice choice(options, walk.periods.size());
  for (std::size_t at = 0; at < results.size(); ++at) {
    choice.offer(at, results[at]);
    rows.offer(results[at], options.min_bets);
  }
  return luck_of(races, options, rows, choice, walk);
}

TEST(LuckRows, AreEachRaceDaysMoneyOfTheChosenTypes) {
  const SweepRaces races = season(20, 20, 45);
  const SweepOptions options = options_of({30, 50});
  std::vector<SettingResult> results(2);
  GridPass(races, options, {}).run(0, results, true);
  for (const SettingResult& result : results) {
    ASSERT_EQ(result.days.size(), 21u);
    long long stake = 0, paid = 0;
    for (const DayMoney& day : result.days) {
      stake += day.stake;
      paid += day.paid;
    }
    EXPECT_EQ(stake, result.figures.together.stake);
    EXPECT_EQ(paid, result.figures.together.paid);
  }
  // Line 30 reports the low race of each day (and the undated one, on its
  // day after the dates), line 50 both.
  EXPECT_EQ(results[0].days[3].stake, 100);
  EXPECT_EQ(results[0].days[3].paid, 330);
  EXPECT_EQ(results[1].days[4].stake, 200);
  EXPECT_EQ(results[1].days[4].paid, 380);
  EXPECT_EQ(results[0].days[20].stake, 100);
  std::vector<SettingResult> without(1);
  GridPass(races, options, {}).run(0, without, false);
  EXPECT_TRUE(without[0].days.empty());
}

struct SkipRow {
  const char* name;
  std::uint32_t days;
  double low_index, high_index;  // of each day's two races
  std::uint32_t rare_days;       // of a third race, of index 55
  std::vector<double> index_lines;
  long long min_bets;
  int resamples;
  SweepSplit split;
  int train_until;
  LuckSkip spa, pbo, difference;
};

void PrintTo(const SkipRow& row, std::ostream* out) { *out << row.name; }

class LuckSkips : public ::testing::TestWithParam<SkipRow> {};

TEST_P(LuckSkips, SayWhyNoStatisticIsGiven) {
  const SkipRow& row = GetParam();
  SweepOptions options = options_of(row.index_lines);
  options.min_bets = row.min_bets;
  options.settling.resamples = row.resamples;
  options.split = row.split;
  options.train_until = row.train_until;
  const SweepLuckFacts luck = luck_of_run(
      season(row.days, row.low_index, row.high_index, row.rare_days), options);
  EXPECT_TRUE(luck.given);
  EXPECT_EQ(luck.split, row.split != SweepSplit::none);
  EXPECT_EQ(luck.spa, row.spa);
  EXPECT_EQ(luck.pbo, row.pbo);
  if (luck.split) {
    EXPECT_EQ(luck.difference, row.difference);
  }
  if (luck.spa == LuckSkip::none) {
    EXPECT_EQ(luck.days, row.days + 1);
    EXPECT_GE(luck.p_value, 0.0);
    EXPECT_LE(luck.p_value, 1.0);
  }
  if (luck.pbo == LuckSkip::none) {
    EXPECT_EQ(luck.considered, static_cast<long long>(row.index_lines.size()));
  }
}

constexpr LuckSkip NONE = LuckSkip::none;
constexpr SweepSplit NO_SPLIT = SweepSplit::none;
constexpr SweepSplit UNTIL = SweepSplit::train_until;
constexpr SweepSplit YEARS = SweepSplit::walk_forward_year;

// clang-format off
const SkipRow SKIP_ROWS[] = {
    {"all given", 20, 20, 45, 0, {30, 50}, 1, 200, UNTIL, 20150410, NONE, NONE, NONE},
    {"all given by the walk", 20, 20, 45, 0, {30, 50}, 1, 200, YEARS, 0, NONE, NONE, NONE},
    {"no resamples, no test, no interval", 20, 20, 45, 0, {30, 50}, 1, 0, UNTIL, 20150410,
     LuckSkip::no_resamples, LuckSkip::no_resamples, LuckSkip::no_resamples},
    {"fewer than 16 race days", 14, 20, 45, 0, {30, 50}, 1, 200, NO_SPLIT, 0,
     LuckSkip::few_days, LuckSkip::few_days, NONE},
    {"16 race days with the undated one", 15, 20, 45, 0, {30, 50}, 1, 200, NO_SPLIT, 0,
     NONE, NONE, NONE},
    {"no setting has the fewest bets", 20, 20, 45, 0, {30, 50}, 100, 200, UNTIL, 20150410,
     LuckSkip::no_setting, LuckSkip::no_setting, LuckSkip::no_chosen},
    {"the own setting stakes nothing", 20, 52, 55, 0, {60, 70}, 1, 200, NO_SPLIT, 0,
     LuckSkip::own_without_stake, NONE, NONE},
    {"the own setting alone", 20, 20, 45, 0, {50}, 1, 200, NO_SPLIT, 0,
     LuckSkip::none_differs, LuckSkip::one_setting, NONE},
    {"a setting differing on 7 race days is not compared", 20, 20, 45, 7, {50, 60}, 1,
     200, NO_SPLIT, 0, LuckSkip::none_differs, NONE, NONE},
    {"on 8 it is", 20, 20, 45, 8, {50, 60}, 1, 200, NO_SPLIT, 0, NONE, NONE, NONE},
    {"one day tried, one staked", 20, 20, 45, 0, {30, 50}, 1, 200, UNTIL, 20160419,
     NONE, NONE, LuckSkip::few_staked_days},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rows, LuckSkips, ::testing::ValuesIn(SKIP_ROWS),
                         testing::RowName());

TEST(LuckRows, OverMemoryTheSweepGoesOnWithoutTheTest) {
  const SweepRaces races = season(20, 20, 45);
  SweepOptions options = options_of({30, 50});
  options.split = SweepSplit::train_until;
  options.train_until = 20150410;
  SweepChoice choice(options, 0);
  std::vector<SettingResult> results(2);
  GridPass(races, options, {}).run(0, results, false);
  for (std::size_t at = 0; at < results.size(); ++at)
    choice.offer(at, results[at]);
  ConsideredRows rows(true, std::uint32_t{1} << 25);
  SettingResult large[2] = {result_of(10, 1000, 0), result_of(10, 1000, 0)};
  for (SettingResult& result : large) rows.offer(result, 1);
  ASSERT_TRUE(rows.over_memory());
  const SweepLuckFacts luck = luck_of(races, options, rows, choice, {});
  EXPECT_EQ(luck.spa, LuckSkip::rows_over_memory);
  EXPECT_EQ(luck.pbo, LuckSkip::rows_over_memory);
  // The interval out of sample takes two rows of its own.
  EXPECT_EQ(luck.difference, LuckSkip::none);
  EXPECT_LE(luck.difference_low, luck.difference_high);
}

}  // namespace
}  // namespace zoltea
