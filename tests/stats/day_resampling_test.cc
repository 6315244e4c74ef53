// The resamples of days: the iid bootstrap's counts are multinomial, the
// stationary bootstrap's runs have the mean length asked for, the counts
// side by side are those of each resample, and the lanes' sums of a row are
// its exact sums in yen.
#include "stats/day_resampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stats/random_stream.h"

namespace zoltea {
namespace {

TEST(DayResampling, IidCountsAreThoseOfDrawingEveryDayWithReplacement) {
  constexpr std::uint32_t DAYS = 50;
  constexpr int RESAMPLES = 4000;
  std::vector<std::uint32_t> days;
  std::vector<double> drawn(DAYS, 0.0);
  double zero_counts = 0.0;
  for (int resample = 0; resample < RESAMPLES; ++resample) {
    draw_resample_days(5, static_cast<std::uint64_t>(resample), DAYS,
                       IID_BLOCK_LENGTH, days);
    ASSERT_EQ(days.size(), DAYS);
    std::vector<int> count(DAYS, 0);
    for (std::uint32_t day : days) {
      ASSERT_LT(day, DAYS);
      ++count[day];
    }
    for (std::uint32_t day = 0; day < DAYS; ++day) {
      drawn[day] += count[day];
      zero_counts += count[day] == 0 ? 1.0 : 0.0;
    }
  }
  // A day's count is binomial(50, 1/50): mean 1, and 0 with probability
  // (49/50)^50 = 0.3642.
  for (std::uint32_t day = 0; day < DAYS; ++day)
    EXPECT_NEAR(drawn[day] / RESAMPLES, 1.0, 0.07) << day;  // 4.5 SE
  EXPECT_NEAR(zero_counts / (DAYS * RESAMPLES), std::pow(0.98, 50), 0.005);
}

TEST(DayResampling, StationaryRunsHaveTheMeanLengthAsked) {
  constexpr std::uint32_t DAYS = 200;
  for (double length : {2.0, 5.0, 12.5}) {
    std::vector<std::uint32_t> days;
    double continued = 0.0, steps = 0.0;
    std::vector<double> drawn(DAYS, 0.0);
    for (int resample = 0; resample < 2000; ++resample) {
      draw_resample_days(9, static_cast<std::uint64_t>(resample), DAYS, length,
                         days);
      for (std::uint32_t at = 0; at < DAYS; ++at) {
        drawn[days[at]] += 1.0;
        if (at == 0) continue;
        steps += 1.0;
        continued += days[at] == (days[at - 1] + 1) % DAYS ? 1.0 : 0.0;
      }
    }
    // A step goes on with probability 1 - 1/L, or starts a block that
    // happens to be the next day (1/L times 1/n).
    const double expected = 1.0 - 1.0 / length + 1.0 / length / DAYS;
    EXPECT_NEAR(continued / steps, expected, 0.003) << length;
    // Circular blocks leave every day as likely as any other.
    for (std::uint32_t day = 0; day < DAYS; ++day)
      EXPECT_NEAR(drawn[day] / 2000.0, 1.0, 0.25) << length << " " << day;
  }
}

TEST(DayResampling, CountsSideBySideAreEachResamplesOwn) {
  constexpr std::uint32_t DAYS = 37;
  std::vector<std::uint32_t> scratch, days;
  std::vector<float> counts;
  count_resample_days(4, 64, 29, DAYS, 3.0, scratch, counts);
  ASSERT_EQ(counts.size(), DAYS * RESAMPLE_LANES);
  for (int lane = 0; lane < RESAMPLE_LANES; ++lane) {
    std::vector<float> own(DAYS, 0.0f);
    if (lane < 29) {
      draw_resample_days(4, 64 + static_cast<std::uint64_t>(lane), DAYS, 3.0,
                         days);
      for (std::uint32_t day : days) own[day] += 1.0f;
    }
    for (std::uint32_t day = 0; day < DAYS; ++day)
      EXPECT_EQ(counts[day * RESAMPLE_LANES + static_cast<std::uint32_t>(lane)],
                own[day])
          << lane << " " << day;
  }
}

TEST(DayResampling, LaneSumsAreTheRowsExactSumsInYen) {
  // Two columns on 300 of 400 days, more than a run of floats: whole
  // 100-yen stakes up to 3,000,000 yen a day, returns in 10 yen, and an odd
  // column whose unit is 1 yen.
  constexpr std::uint32_t DAYS = 400;
  RandomStream stream = random_stream(8, 0);
  std::vector<std::uint32_t> days;
  std::vector<long long> stake, odd;
  for (std::uint32_t day = 0; day < DAYS; ++day) {
    if (draw_below(stream, 4) == 0) continue;
    days.push_back(day);
    stake.push_back(100LL * (1 + draw_below(stream, 30000)));
    odd.push_back(static_cast<long long>(draw_below(stream, 40001)) - 20000);
  }
  const DayColumn stake_column = day_column(stake);
  const DayColumn odd_column = day_column(odd);
  EXPECT_EQ(stake_column.unit, 100.0);
  std::vector<std::uint32_t> scratch;
  std::vector<float> counts;
  count_resample_days(6, 0, RESAMPLE_LANES, DAYS, IID_BLOCK_LENGTH, scratch,
                      counts);
  for (int group = 0; group < RESAMPLE_LANES; group += SUMMED_LANES) {
    const float* const units[2] = {stake_column.units.data(),
                                   odd_column.units.data()};
    const double unit[2] = {stake_column.unit, odd_column.unit};
    double sums[2][SUMMED_LANES];
    sum_lanes<2>(days.data(), days.size(), units, unit, counts.data() + group,
                 sums);
    for (int lane = 0; lane < SUMMED_LANES; ++lane) {
      long long stake_sum = 0, odd_sum = 0;
      for (std::size_t at = 0; at < days.size(); ++at) {
        const auto times = static_cast<long long>(
            counts[days[at] * RESAMPLE_LANES +
                   static_cast<std::uint32_t>(group + lane)]);
        stake_sum += times * stake[at];
        odd_sum += times * odd[at];
      }
      EXPECT_EQ(sums[0][lane], static_cast<double>(stake_sum)) << lane;
      EXPECT_EQ(sums[1][lane], static_cast<double>(odd_sum)) << lane;
    }
  }
}

}  // namespace
}  // namespace zoltea
