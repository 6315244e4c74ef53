// Hansen's SPA_c test as a statistic: under a null of equal expectations it
// rejects at 5 % in about 5 % of seasons or fewer, with the iid bootstrap and
// with the stationary one; with one setting truly better it rejects in most
// seasons, and still does beside many settings that are plainly worse.
// On a setting made by hand that never beats the own one, the exact rule of
// the p-value: the share of resamples whose statistic is above T = 0.
#include "stats/superior_ability.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/betting_days.h"

namespace zoltea {
namespace {

using testing::add_bets;
using testing::BetPlan;
using testing::betting_days;

constexpr int DAYS = 200;
const BetPlan OWN = {0.1, 800, 10};      // 80 %
const BetPlan BETTER = {0.1, 1300, 10};  // 130 %
const BetPlan WORSE = {0.1, 500, 10};    // 50 %

struct Season {
  std::vector<DayMoney> own;
  std::vector<std::vector<DayMoney>> settings;
};

// The own setting, and settings that bet on its races (its luck) and on as
// many races of their own: `equal` of the own setting's expectation, then
// `worse` of WORSE and `better` of BETTER for the races of their own.
Season season(std::uint64_t number, int equal, int worse, int better) {
  RandomStream stream = random_stream(31, number);
  Season out;
  out.own = betting_days(stream, DAYS, OWN);
  const auto add = [&](int count, const BetPlan& plan) {
    for (int k = 0; k < count; ++k) {
      std::vector<DayMoney> row = out.own;
      for (DayMoney& day : row) add_bets(stream, 5, plan, day);
      out.settings.push_back(row);
    }
  };
  add(equal, OWN);
  add(worse, WORSE);
  add(better, BETTER);
  return out;
}

double rejections(int equal, int worse, int better, double block_length,
                  int seasons) {
  int rejected = 0;
  for (int number = 0; number < seasons; ++number) {
    const Season data =
        season(static_cast<std::uint64_t>(number), equal, worse, better);
    const std::vector<DayRow> rows(data.settings.begin(), data.settings.end());
    SpaOptions options;
    options.resamples = 300;
    options.seed = static_cast<std::uint64_t>(number);
    options.mean_block_length = block_length;
    options.threads = 1;  // many small runs: threads would cost more
    if (test_superior_ability(rows, data.own, options).p_value < 0.05)
      ++rejected;
  }
  return static_cast<double>(rejected) / seasons;
}

TEST(SuperiorAbility, UnderEqualExpectationsItRejectsAt5PercentOrLess) {
  // 300 seasons: a sound 5 % test stays below 9 % but once in a thousand.
  EXPECT_LE(rejections(10, 0, 0, IID_BLOCK_LENGTH, 300), 0.09);
  EXPECT_LE(rejections(10, 0, 0, 5.0, 300), 0.09);
}

TEST(SuperiorAbility, ATrulyBetterSettingIsFoundEvenAmongManyWorseOnes) {
  EXPECT_GE(rejections(0, 0, 1, IID_BLOCK_LENGTH, 200), 0.85);
  // Plainly worse settings keep their means under the null (SPA_c), so
  // 150 of them hardly drown the better one (88 % found here; 70 % when
  // every setting is taken about 0, as SPA_u does).
  EXPECT_GE(rejections(5, 150, 1, IID_BLOCK_LENGTH, 200), 0.78);
}

// Ten days. The own setting stakes 100 and is paid 100 each day: r(own, t)
// = 0. The setting stakes 100 each day and is paid 400 on days 3 and 7,
// nothing on the others: d = 3 on two days and -1 on eight, mean(d) =
// -0.2, omega = 1.6 (gamma_0 = (2 * 3.2^2 + 8 * 0.8^2) / 10 = 2.56), so
// sqrt(10) mean / omega = -0.40: T = 0, and the setting is not far below
// (-sqrt(2 log log 10) = -1.29), so its resamples are taken about its
// mean. A resample that draws days 3 and 7 c times together has mean* =
// (4 c - 10) / 10, above the mean only for c >= 3; at c = 2 it equals it,
// and T* = 0 is not above T. So p is the share of resamples that drew
// those days three times or more (about 0.32, binomial(10, 0.2)), counted
// here from the days they draw.
TEST(SuperiorAbility, WithNoSettingBetterThePValueIsTheShareOfResamplesAbove0) {
  constexpr std::uint32_t DAYS = 10;
  const std::vector<DayMoney> own(DAYS, {100, 100});
  std::vector<DayMoney> worse(DAYS, {100, 0});
  worse[3] = worse[7] = {100, 400};
  const DayRow settings[] = {worse};
  SpaOptions options;
  options.resamples = 500;
  options.seed = 11;
  int above = 0;
  std::vector<std::uint32_t> drawn;
  for (int resample = 0; resample < options.resamples; ++resample) {
    draw_resample_days(options.seed, static_cast<std::uint64_t>(resample), DAYS,
                       IID_BLOCK_LENGTH, drawn);
    const auto paying =
        std::count_if(drawn.begin(), drawn.end(),
                      [](std::uint32_t day) { return day == 3 || day == 7; });
    above += paying >= 3 ? 1 : 0;
  }
  // Resamples on either side of T: the rule at T = 0 is what tells them.
  ASSERT_GT(above, 0);
  ASSERT_LT(above, options.resamples);
  const SpaResult result = test_superior_ability(settings, own, options);
  EXPECT_EQ(result.compared, 1);
  EXPECT_EQ(result.statistic, 0.0);
  EXPECT_EQ(result.p_value, static_cast<double>(above) / options.resamples);
}

TEST(SuperiorAbility, TheOwnSettingAmongTheSettingsIsLeftOut) {
  Season data = season(1, 3, 0, 0);
  data.settings.push_back(data.own);
  std::vector<DayMoney> no_stake(DAYS);
  data.settings.push_back(no_stake);
  const std::vector<DayRow> rows(data.settings.begin(), data.settings.end());
  const SpaResult result = test_superior_ability(rows, data.own, {});
  EXPECT_EQ(result.compared, 3);
}

TEST(SuperiorAbility, TheAnswerIsTheSameAtAnyNumberOfThreads) {
  const Season data = season(2, 20, 10, 1);
  const std::vector<DayRow> rows(data.settings.begin(), data.settings.end());
  SpaResult results[2];
  for (int run = 0; run < 2; ++run) {
    SpaOptions options;
    options.resamples = 250;
    options.seed = 4;
    options.mean_block_length = 3.0;
    options.threads = run == 0 ? 1 : 6;
    results[run] = test_superior_ability(rows, data.own, options);
  }
  EXPECT_EQ(results[0].statistic, results[1].statistic);
  EXPECT_EQ(results[0].p_value, results[1].p_value);
}

}  // namespace
}  // namespace zoltea
