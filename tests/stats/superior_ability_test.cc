// Hansen's SPA_c test as a statistic: under a null of equal expectations it
// rejects at 5 % in about 5 % of seasons or fewer, with the iid bootstrap and
// with the stationary one; with one setting truly better it rejects in most
// seasons, and still does beside many settings that are plainly worse.
#include "stats/superior_ability.h"

#include <gtest/gtest.h>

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
