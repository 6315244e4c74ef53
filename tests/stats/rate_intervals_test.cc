// The bootstrap intervals of 回収率 as statistics: over many generated
// seasons whose expected rate is known, the 95 % interval holds it about 95
// times in 100; BCa holds it closer to that than the percentile interval on
// the long-odds bets that racing is made of; the paired difference of two
// strategies of equal truth holds 0 about as often; and the answer is the
// same at any number of threads. On small rows whose resamples are known,
// the exact rules: the ranks the percentile ends are read at, and BCa's bias
// correction with the resamples equal to the estimate counting half.
#include "stats/rate_intervals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/betting_days.h"

namespace zoltea {
namespace {

using testing::BetPlan;
using testing::betting_days;
using testing::true_rate;

struct Coverage {
  int held = 0;
  int defined = 0;
  double share() const { return static_cast<double>(held) / defined; }
};

// Over `seasons` seasons of `days` days of `plan`, how often the interval
// held the true rate.
Coverage coverage(const BetPlan& plan, int days, int seasons, int resamples,
                  IntervalMethod method) {
  Coverage result;
  const double truth = true_rate(plan);
  for (int season = 0; season < seasons; ++season) {
    RandomStream stream = random_stream(1000 + static_cast<std::uint64_t>(days),
                                        static_cast<std::uint64_t>(season));
    const std::vector<DayMoney> row = betting_days(stream, days, plan);
    const DayRow rows[] = {row};
    ResampleOptions options;
    options.resamples = resamples;
    options.seed = static_cast<std::uint64_t>(season);
    options.threads = 1;  // many small runs: threads would cost more
    const RateInterval interval = rate_intervals(rows, options, method)[0];
    if (!interval.defined) continue;
    ++result.defined;
    if (interval.low <= truth && truth <= interval.high) ++result.held;
  }
  return result;
}

TEST(RateIntervals, TheIntervalHoldsTheTrueRateAbout95TimesIn100) {
  const BetPlan plan = {0.1, 800, 10};
  for (IntervalMethod method :
       {IntervalMethod::bca, IntervalMethod::percentile}) {
    const Coverage held = coverage(plan, 60, 400, 500, method);
    ASSERT_EQ(held.defined, 400);
    EXPECT_GE(held.share(), 0.90) << static_cast<int>(method);
    EXPECT_LE(held.share(), 0.99) << static_cast<int>(method);
  }
}

TEST(RateIntervals, BcaHoldsLongOddsRatesCloserTo95ThanThePercentile) {
  // One bet in 33 paying 26.6 times the stake, 30 days: a skewed ratio,
  // whose percentile interval sits too low (about 91 % held; BCa 95 %).
  const BetPlan plan = {0.03, 2660, 10};
  const Coverage bca = coverage(plan, 30, 1000, 500, IntervalMethod::bca);
  const Coverage percentile =
      coverage(plan, 30, 1000, 500, IntervalMethod::percentile);
  EXPECT_LT(std::fabs(bca.share() - 0.95), std::fabs(percentile.share() - 0.95))
      << bca.share() << " " << percentile.share();
  EXPECT_GE(bca.share(), 0.93);
}

TEST(RateIntervals, ThePairedDifferenceOfEqualTruthsHoldsZero) {
  // Win-like and place-like bets of the same expected rate over the same
  // days, and a second strategy that shares most of the first one's bets.
  const BetPlan longer = {0.1, 800, 10};
  const BetPlan shorter = {0.25, 320, 10};
  ASSERT_DOUBLE_EQ(true_rate(longer), true_rate(shorter));
  int held = 0, shared_held = 0;
  double paired_width = 0.0, apart_width = 0.0;
  constexpr int SEASONS = 400;
  for (int season = 0; season < SEASONS; ++season) {
    RandomStream stream = random_stream(77, static_cast<std::uint64_t>(season));
    const std::vector<DayMoney> a = betting_days(stream, 60, longer);
    const std::vector<DayMoney> b = betting_days(stream, 60, shorter);
    std::vector<DayMoney> a_and_more = a;
    for (DayMoney& day : a_and_more) testing::add_bets(stream, 2, longer, day);
    ResampleOptions options;
    options.resamples = 500;
    options.seed = static_cast<std::uint64_t>(season);
    options.threads = 1;
    const DayRow first[] = {a, a_and_more};
    const DayRow second[] = {b, a};
    const std::vector<RateInterval> differences =
        difference_intervals(first, second, options, IntervalMethod::bca);
    ASSERT_TRUE(differences[0].defined && differences[1].defined);
    if (differences[0].low <= 0.0 && 0.0 <= differences[0].high) ++held;
    if (differences[1].low <= 0.0 && 0.0 <= differences[1].high) ++shared_held;
    paired_width += differences[1].high - differences[1].low;
    const std::vector<RateInterval> apart =
        rate_intervals(first, options, IntervalMethod::bca);
    apart_width += apart[0].high - apart[0].low;
  }
  EXPECT_GE(held, 0.90 * SEASONS);
  EXPECT_LE(held, 0.99 * SEASONS);
  EXPECT_GE(shared_held, 0.90 * SEASONS);
  EXPECT_LE(shared_held, 0.99 * SEASONS);
  // Two strategies that share their days' luck differ by far less than
  // either varies, when the difference is taken over the same resampled
  // days; over days drawn apart it would vary sqrt(2) times as much.
  EXPECT_LT(paired_width, 0.75 * apart_width);
}

TEST(RateIntervals, TheAnswerIsTheSameAtAnyNumberOfThreads) {
  RandomStream stream = random_stream(5, 0);
  std::vector<std::vector<DayMoney>> rows;
  for (int row = 0; row < 40; ++row) {
    rows.push_back(betting_days(stream, 300, {0.08, 1000, 12}));
    for (std::size_t day = 0; day < rows.back().size(); ++day)
      if ((day + static_cast<std::size_t>(row)) % 3 == 0) rows.back()[day] = {};
  }
  const std::vector<DayRow> spans(rows.begin(), rows.end());
  const std::vector<DayRow> shifted(spans.rbegin(), spans.rend());
  std::vector<RateInterval> answers[2], differences[2];
  for (int run = 0; run < 2; ++run) {
    ResampleOptions options;
    options.resamples = 333;  // not a whole number of blocks
    options.seed = 99;
    options.threads = run == 0 ? 1 : 7;
    answers[run] = rate_intervals(spans, options, IntervalMethod::bca);
    differences[run] =
        difference_intervals(spans, shifted, options, IntervalMethod::bca);
  }
  for (std::size_t row = 0; row < rows.size(); ++row) {
    EXPECT_EQ(answers[0][row].low, answers[1][row].low) << row;
    EXPECT_EQ(answers[0][row].high, answers[1][row].high) << row;
    EXPECT_EQ(differences[0][row].low, differences[1][row].low) << row;
    EXPECT_EQ(differences[0][row].high, differences[1][row].high) << row;
  }
}

// The row's rate in each of `resamples` resamples of `seed`, worked out from
// the days each draws (random stream b of the seed, day_resampling.h): the
// return over the stake of the days drawn, in whole yen until the division.
// REQUIRES: every day of `row` has stake.
std::vector<double> resampled_rates(const std::vector<DayMoney>& row,
                                    std::uint64_t seed, int resamples) {
  std::vector<double> rates;
  std::vector<std::uint32_t> drawn;
  for (int resample = 0; resample < resamples; ++resample) {
    draw_resample_days(seed, static_cast<std::uint64_t>(resample),
                       static_cast<std::uint32_t>(row.size()), IID_BLOCK_LENGTH,
                       drawn);
    long long stake = 0, paid = 0;
    for (std::uint32_t day : drawn) {
      stake += row[day].stake;
      paid += row[day].paid;
    }
    rates.push_back(static_cast<double>(paid) / static_cast<double>(stake));
  }
  return rates;
}

TEST(RateIntervals, ThePercentileEndsAreTheResamplesAtTheirRanks) {
  // Forty days of stakes and returns unlike each other: few resamples
  // share a rate.
  std::vector<DayMoney> row;
  for (long long day = 0; day < 40; ++day)
    row.push_back({100 * (1 + day % 7), 10 * ((day * 7919 + 11) % 1009)});
  const DayRow rows[] = {row};
  // 0.025 B a whole number (2,000 and 200) and not (500 and 333): the
  // ranks are the whole number itself, not one past it.
  for (int resamples : {2000, 200, 500, 333}) {
    SCOPED_TRACE(resamples);
    ResampleOptions options;
    options.resamples = resamples;
    options.seed = 3;
    std::vector<double> sorted = resampled_rates(row, options.seed, resamples);
    std::sort(sorted.begin(), sorted.end());
    // Ranks ceil(0.025 B) and B + 1 - ceil(0.025 B), 1-based: 50 and 1951
    // of 2,000, 5 and 196 of 200, 13 and 488 of 500, 9 and 325 of 333.
    const auto count = static_cast<std::size_t>(resamples);
    const std::size_t rank = (count * 25 + 999) / 1000;
    const double low = sorted[rank - 1];
    const double high = sorted[count - rank];
    // The ranks beside them hold other rates: a rank one off is another end.
    ASSERT_LT(sorted[rank - 2], low);
    ASSERT_LT(low, sorted[rank]);
    ASSERT_LT(sorted[count - rank - 1], high);
    ASSERT_LT(high, sorted[count - rank + 1]);
    const RateInterval interval =
        rate_intervals(rows, options, IntervalMethod::percentile)[0];
    ASSERT_TRUE(interval.defined);
    EXPECT_EQ(interval.low, low);
    EXPECT_EQ(interval.high, high);
  }
}

// Rows of two and three days of 100 yen each, which pay 0, 300 and 150: a
// resample's rate is (3 c1 + 1.5 c2) / n, c1 and c2 the counts of the
// second and third days drawn and n the days. A quarter of the two days'
// resamples (each day once) and 7 of 27 of the three days' (each once, or
// the third thrice) equal the estimate, 1.5; the rest fall below and above
// it alike, and the leave-one-out rates lie alike about it, so that the
// acceleration is 0. With ties counting half, the share below is about
// 1/2, z0 about 0, and the ends are read near 2.5 % and 97.5 %: the lowest
// and highest rates, 0 and 3, which hold a quarter (two days) or 1/27
// (three days) of the resamples at each end. Ties counted as below would
// raise z0 to 0.67 or 0.33 and move the low end to 1.5 or 0.5; ties left
// out would lower z0 as much and move the high end to 1.5 or 2.5.
TEST(RateIntervals, BcaCountsHalfOfTheResamplesEqualToTheEstimateAsBelowIt) {
  struct Row {
    const char* name;
    std::vector<DayMoney> days;
    double low;
    double high;
  };
  const Row table[] = {
      {"two days", {{100, 0}, {100, 300}}, 0.0, 3.0},
      {"three days", {{100, 0}, {100, 300}, {100, 150}}, 0.0, 3.0},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    const DayRow rows[] = {row.days};
    const RateInterval interval =
        rate_intervals(rows, {}, IntervalMethod::bca)[0];
    ASSERT_TRUE(interval.defined);
    EXPECT_EQ(interval.low, row.low);
    EXPECT_EQ(interval.high, row.high);
  }
}

TEST(RateIntervals, ARowThatBetOnFewerThanTwoDaysHasNoInterval) {
  std::vector<DayMoney> none(30), one(30), two(30);
  one[4] = {500, 1200};
  two[4] = {500, 1200};
  two[20] = {300, 0};
  const DayRow rows[] = {none, one, two};
  const std::vector<RateInterval> intervals =
      rate_intervals(rows, {}, IntervalMethod::bca);
  EXPECT_FALSE(intervals[0].defined);
  EXPECT_FALSE(intervals[1].defined);
  ASSERT_TRUE(intervals[2].defined);
  // Two days: every resample with stake is one of 0, 1.5 and 2.4.
  EXPECT_GE(intervals[2].low, 0.0);
  EXPECT_LE(intervals[2].high, 2.4);
  EXPECT_LT(intervals[2].low, intervals[2].high);
}

}  // namespace
}  // namespace zoltea
