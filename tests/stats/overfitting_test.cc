// PBO by CSCV as a statistic: near 1/2 when every setting is noise (the
// best in sample is no better than any out of sample), near 0 when one
// setting truly dominates, and the same at any number of threads; and, on
// settings made by hand, the days past a whole number of blocks counted.
#include "stats/overfitting.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/betting_days.h"

namespace zoltea {
namespace {

using testing::BetPlan;
using testing::betting_days;

// `settings` settings of `plan` over 320 days, independently drawn, the
// first of them with `first_plan`.
std::vector<std::vector<DayMoney>> settings_of(std::uint64_t number,
                                               int settings,
                                               const BetPlan& plan,
                                               const BetPlan& first_plan) {
  RandomStream stream = random_stream(41, number);
  std::vector<std::vector<DayMoney>> rows;
  rows.push_back(betting_days(stream, 320, first_plan));
  for (int k = 1; k < settings; ++k)
    rows.push_back(betting_days(stream, 320, plan));
  return rows;
}

TEST(Overfitting, PureNoiseIsOverfitAboutHalfTheTime) {
  const BetPlan noise = {0.1, 800, 10};
  double sum = 0.0;
  constexpr int SEASONS = 20;
  for (int number = 0; number < SEASONS; ++number) {
    const auto rows =
        settings_of(static_cast<std::uint64_t>(number), 30, noise, noise);
    const std::vector<DayRow> spans(rows.begin(), rows.end());
    const Overfitting result = overfitting_probability(spans, 0);
    EXPECT_EQ(result.splits, 12870);
    sum += result.probability;
  }
  // The chosen setting's rank out of sample is uniform: at or below the
  // median with probability 1/2 + 1/(2 * 30).
  EXPECT_NEAR(sum / SEASONS, 0.5, 0.12);
}

TEST(Overfitting, ATrulyDominantSettingIsAlmostNeverOverfit) {
  const auto rows = settings_of(3, 30, {0.1, 800, 10}, {0.1, 1400, 10});
  const std::vector<DayRow> spans(rows.begin(), rows.end());
  EXPECT_LT(overfitting_probability(spans, 0).probability, 0.05);
}

TEST(Overfitting, SettingsThatCannotBeToldApartCountAsOverfit) {
  // Equal rates out of sample share the median rank: lambda = 0, which the
  // paper counts as overfit.
  const auto rows = settings_of(4, 1, {0.1, 800, 10}, {0.1, 800, 10});
  const std::vector<DayRow> spans(5, DayRow(rows[0]));
  EXPECT_EQ(overfitting_probability(spans, 0).probability, 1.0);
}

// Days that do not divide into 16 blocks: block s holds days
// [s n / 16, (s + 1) n / 16), so the last block ends on the last day.
// Setting A stakes 100 and is paid 100 every day (rate 1 on any half);
// setting B stakes 100 on the last day only and is paid nothing (rate 0 on
// the half holding the last block, none on the other). In the 6,435 splits
// with the last block in sample, A is chosen (1 above 0) and is the only
// rate out of sample: rank 1 of 1, w = 1/2, overfit. In the 6,435 with it
// out of sample, A is chosen alone and ranks 2 of 2 out of sample (above
// B's 0): w = 2/3, not overfit. PBO = 1/2 of all 12,870 splits. Without
// the last day, B would have no rate anywhere and every split would be
// overfit.
TEST(Overfitting, TheDaysPastWholeBlocksCountInTheLastBlock) {
  for (int days : {17, 20, 31}) {
    SCOPED_TRACE(days);
    const std::vector<DayMoney> even(static_cast<std::size_t>(days),
                                     {100, 100});
    std::vector<DayMoney> last_day_only(static_cast<std::size_t>(days));
    last_day_only.back() = {100, 0};
    const DayRow settings[] = {even, last_day_only};
    const Overfitting result = overfitting_probability(settings, 1);
    EXPECT_EQ(result.splits, 12870);
    EXPECT_EQ(result.probability, 0.5);
  }
}

TEST(Overfitting, TheAnswerIsTheSameAtAnyNumberOfThreads) {
  const auto rows = settings_of(5, 25, {0.1, 800, 10}, {0.1, 850, 10});
  const std::vector<DayRow> spans(rows.begin(), rows.end());
  EXPECT_EQ(overfitting_probability(spans, 1).probability,
            overfitting_probability(spans, 5).probability);
}

}  // namespace
}  // namespace zoltea
