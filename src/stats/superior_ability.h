// Hansen's test for superior predictive ability, in its consistent form
// (SPA_c): whether any of many settings beats the own setting by more than
// the best of them would by chance, after trying them all on the same days.
// Hansen 2005, "A Test for Superior Predictive Ability", Journal of Business
// and Economic Statistics 23(4), with a bootstrap of race days: iid, or the
// stationary bootstrap of Politis and Romano (1994) with its mean block
// length stated.
//
// A day's loss is what the paper calls the performance: for setting k on
// day t, r(k,t) = (return - stake) / the setting's mean daily stake over all
// the days, so that the mean of r(k,.) is the setting's 回収率 - 1 exactly,
// and a setting that stakes more is not counted as better for it; the test
// is on d(k,t) = r(k,t) - r(own,t), the null that no setting's mean d is
// above 0.
//
// On the same differences and the same bootstrap, Romano and Wolf's
// step-down test of each setting on its own (Romano and Wolf 2005,
// "Stepwise Multiple Testing as Formalized Data Snooping", Econometrica
// 73(4)): which settings differ from the own one, either way, the chance of
// naming any that does not held to the level over all of them together.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "stats/day_money.h"
#include "stats/day_resampling.h"
#include "stats/parallel_work.h"

namespace zoltea {

struct SpaOptions {
  int resamples = DEFAULT_RESAMPLES;  // at least 1
  std::uint64_t seed = 0;
  double mean_block_length = IID_BLOCK_LENGTH;  // at least 1
  int threads = 0;                              // 0: every core
  StopAsked stop = nullptr;                     // parallel_work.h
};

struct SpaResult {
  // T = max(0, max_k sqrt(n) mean(d_k) / omega_k).
  double statistic = 0.0;
  // SPA_c's p-value: the share of resamples whose T* exceeds T.
  double p_value = 1.0;
  // The settings compared: those with stake whose days are not all the own
  // setting's (a difference of 0 every day has no spread and cannot win).
  long long compared = 0;
};

// `settings`: the rows the choice considered, each over the same days as
// `own`, in time order; a subset of a grid is as good as the whole.
// REQUIRES: own has stake; every row has own.size() days, at least 3.
SpaResult test_superior_ability(std::span<const DayRow> settings, DayRow own,
                                const SpaOptions& options);

// Each setting's p-value adjusted by the step-down for every setting
// compared (the family-wise error rate): the setting differs from the own
// one at level alpha where its p is at most alpha. None for a setting not
// compared (no stake, or no spread in its difference). The same rows and
// options as test_superior_ability, and the same resamples of days.
std::vector<std::optional<double>> step_down_p_values(
    std::span<const DayRow> settings, DayRow own, const SpaOptions& options);

}  // namespace zoltea
