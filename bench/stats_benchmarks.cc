// Benchmarks of the statistics at the sizes the programs meet: the
// intervals of a backtest's season tables over ten seasons (about 600 rows
// over 960 race days, each row over its own days), and the sweep's SPA test
// and PBO on 1,000 settings over the same days; 2,000 resamples, on the
// number of threads given as the argument (the targets are for two cores).
#include <benchmark/benchmark.h>

#include <vector>

#include "stats/overfitting.h"
#include "stats/rate_intervals.h"
#include "stats/superior_ability.h"
#include "support/betting_days.h"

namespace zoltea {
namespace {

using testing::BetPlan;
using testing::betting_days;

constexpr int DAYS = 960;
constexpr int DAYS_A_SEASON = 96;
constexpr int DAYS_A_MONTH = 8;
constexpr int RACECOURSES = 10;

// A backtest's table rows for one bet type: the total, the years, the
// months, the racecourses (three a day, in turn), the field sizes and, for
// win and place, the marks and odds bands: each row on the days its group
// ran.
void add_type_rows(RandomStream& stream, bool by_horse,
                   std::vector<std::vector<DayMoney>>& rows) {
  const BetPlan plan = {0.1, 800, 12};
  const auto add = [&](auto runs_on) {
    std::vector<DayMoney> row = betting_days(stream, DAYS, plan);
    for (int day = 0; day < DAYS; ++day)
      if (!runs_on(day)) row[static_cast<std::size_t>(day)] = {};
    rows.push_back(row);
  };
  const auto every_day = [](int) { return true; };
  add(every_day);
  for (int year = 0; year < DAYS / DAYS_A_SEASON; ++year)
    add([year](int day) { return day / DAYS_A_SEASON == year; });
  for (int month = 0; month < DAYS / DAYS_A_MONTH; ++month)
    add([month](int day) { return day / DAYS_A_MONTH == month; });
  for (int course = 0; course < RACECOURSES; ++course) {
    add([course](int day) {
      const int first = day * 3 % RACECOURSES;
      return (course - first + RACECOURSES) % RACECOURSES < 3;
    });
  }
  for (int size = 0; size < 4; ++size) add(every_day);
  if (by_horse)
    for (int group = 0; group < 3 + 4; ++group) add(every_day);
}

void BM_SeasonTableIntervals(benchmark::State& state) {
  RandomStream stream = random_stream(1, 0);
  std::vector<std::vector<DayMoney>> rows;
  for (bool by_horse : {true, true, false, false})
    add_type_rows(stream, by_horse, rows);
  const std::vector<DayRow> spans(rows.begin(), rows.end());
  ResampleOptions options;
  options.threads = static_cast<int>(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(
        rate_intervals(spans, options, IntervalMethod::bca));
  state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_SeasonTableIntervals)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

struct Settings {
  std::vector<DayMoney> own;
  std::vector<std::vector<DayMoney>> rows;
};

const Settings& thousand_settings() {
  static const Settings settings = [] {
    RandomStream stream = random_stream(2, 0);
    Settings made;
    made.own = betting_days(stream, DAYS, {0.1, 800, 30});
    for (int k = 0; k < 1000; ++k)
      made.rows.push_back(betting_days(stream, DAYS, {0.1, 800, 30}));
    return made;
  }();
  return settings;
}

// Argument: threads, and the mean block length (1: iid).
void BM_SuperiorAbility(benchmark::State& state) {
  const Settings& settings = thousand_settings();
  const std::vector<DayRow> spans(settings.rows.begin(), settings.rows.end());
  SpaOptions options;
  options.threads = static_cast<int>(state.range(0));
  options.mean_block_length = static_cast<double>(state.range(1));
  for (auto _ : state)
    benchmark::DoNotOptimize(
        test_superior_ability(spans, settings.own, options));
}
BENCHMARK(BM_SuperiorAbility)
    ->Args({2, 1})
    ->Args({2, 10})
    ->Unit(benchmark::kMillisecond);

void BM_Overfitting(benchmark::State& state) {
  const Settings& settings = thousand_settings();
  const std::vector<DayRow> spans(settings.rows.begin(), settings.rows.end());
  for (auto _ : state)
    benchmark::DoNotOptimize(
        overfitting_probability(spans, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Overfitting)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zoltea

BENCHMARK_MAIN();
