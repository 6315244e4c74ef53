// Hansen's SPA_c test as a statistic: under a null of equal expectations it
// rejects at 5 % in about 5 % of seasons or fewer, with the iid bootstrap and
// with the stationary one; with one setting truly better it rejects in most
// seasons, and still does beside many settings that are plainly worse.
// On a setting made by hand that never beats the own one, the exact rule of
// the p-value: the share of resamples whose statistic is above T = 0.
// Romano and Wolf's step-down on the same bootstrap, as a statistic too:
// under equal expectations it names a setting in about 5 % of seasons or
// fewer (its family-wise error rate), and it names a truly better setting,
// and plainly worse ones, in most.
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

// Of `seasons`, the share in which the step-down names at 5 % any of the
// first `equal` settings (those of the own setting's expectation), and the
// share in which it names the setting at `wanted`.
struct Named {
  double any = 0, wanted = 0;
};

Named step_down_named(int equal, int worse, int better, std::size_t wanted,
                      int seasons) {
  int any = 0, found = 0;
  for (int number = 0; number < seasons; ++number) {
    const Season data =
        season(static_cast<std::uint64_t>(number), equal, worse, better);
    const std::vector<DayRow> rows(data.settings.begin(), data.settings.end());
    SpaOptions options;
    options.resamples = 300;
    options.seed = static_cast<std::uint64_t>(number);
    options.threads = 1;
    const std::vector<std::optional<double>> p =
        step_down_p_values(rows, data.own, options);
    EXPECT_EQ(p.size(), rows.size());
    bool named = false;
    for (std::size_t k = 0; k < static_cast<std::size_t>(equal); ++k)
      named = named || (p[k] && *p[k] <= 0.05);
    any += named ? 1 : 0;
    found += wanted < p.size() && p[wanted] && *p[wanted] <= 0.05 ? 1 : 0;
  }
  return {static_cast<double>(any) / seasons,
          static_cast<double>(found) / seasons};
}

TEST(StepDown, UnderEqualExpectationsItNamesAnySettingIn5PercentOrLess) {
  // Twenty settings of the own setting's expectation: a sound 5 % control
  // of the family stays below 9 % of 300 seasons but once in a thousand.
  EXPECT_LE(step_down_named(20, 0, 0, 0, 300).any, 0.09);
  // Beside a truly better one and plainly worse ones, which the step-down
  // names and takes out, the equal ones are still named seldom, and the
  // better one mostly (69 % here: among 26 settings).
  const Named beside = step_down_named(20, 5, 1, 25, 300);
  EXPECT_LE(beside.any, 0.09);
  EXPECT_GE(beside.wanted, 0.6);
}

TEST(StepDown, ATrulyBetterSettingAndPlainlyWorseOnesAreNamed) {
  // The better setting alone, as often as the SPA test finds it, and among
  // twenty equal ones, less often, as the adjustment for them asks (76 %
  // here).
  EXPECT_GE(step_down_named(0, 0, 1, 0, 200).wanted, 0.85);
  EXPECT_GE(step_down_named(20, 0, 1, 20, 200).wanted, 0.65);
  // Worse, the other way (the test is two-sided).
  EXPECT_GE(step_down_named(0, 1, 0, 0, 200).wanted, 0.85);
}

TEST(StepDown, TheSettingsNotComparedHaveNoPAndTheAnswerIsTheSameAtAnyThreads) {
  Season data = season(3, 10, 3, 1);
  data.settings.push_back(data.own);
  data.settings.push_back(std::vector<DayMoney>(DAYS));
  const std::vector<DayRow> rows(data.settings.begin(), data.settings.end());
  std::vector<std::optional<double>> results[2];
  for (int run = 0; run < 2; ++run) {
    SpaOptions options;
    options.resamples = 250;
    options.seed = 4;
    options.threads = run == 0 ? 1 : 6;
    results[run] = step_down_p_values(rows, data.own, options);
  }
  EXPECT_EQ(results[0], results[1]);
  ASSERT_EQ(results[0].size(), rows.size());
  EXPECT_FALSE(results[0][rows.size() - 1]);
  EXPECT_FALSE(results[0][rows.size() - 2]);
  for (std::size_t k = 0; k + 2 < rows.size(); ++k) {
    ASSERT_TRUE(results[0][k]) << k;
    EXPECT_GE(*results[0][k], 0.0);
    EXPECT_LE(*results[0][k], 1.0);
  }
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
